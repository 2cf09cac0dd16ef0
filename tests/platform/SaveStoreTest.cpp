/*
 * Checks how the two key-value stores and the save folder behave: what reads back after a restart,
 * what is refused, and what happens when the disk or folder is unusable. A restart is played by
 * letting one store go out of scope, or leaving it idle, and opening a second one on the same
 * temporary directory. Tests on a local store stand alone, while those using the static calls
 * share one instance per process and so reset it with openInMemory. The folder tests also change
 * process-wide state, the umask and XDG_DATA_HOME, and put it back before checking results.
 */
#include "engine/platform/SaveStore.h"

#include <sys/stat.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveDir.h"
#include "game/core/SaveKeys.h"
#include "tests/platform/StoreTestUtil.h"
#include "tests/support/LogCapture.h"

namespace zk {
namespace {

using test::TempDir;

// Floats compared by their bits, so -0.0 and 0.0 stay apart.
bool sameBits(const SaveValue& a, const SaveValue& b) {
  // get_if gives null when the variant holds another type, so the bit comparison runs only for two
  // floats. Everything else falls to the variant's own ==, which also compares the held type: int
  // 2 and float 2.0f are unequal.
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(*fb);
  return a == b;
}

// Each value is one that a text format could easily bend: the ends of the int range, the largest
// and smallest floats, quotes and control characters, a NUL inside a text, and an empty key. The
// size check catches extra or merged entries, and the loop compares type and value.
TEST(SaveStore, EveryTypeReadsBackUnchangedAfterRestart) {
  TempDir dir;
  const SaveStore::Values written = {
      {"int", 5000},
      {"intMin", INT_MIN},
      {"intMax", INT_MAX},
      {"floatTenth", 0.1f},
      {"floatWhole", 2.0f},  // must stay a float, not turn into the int 2
      {"floatNegZero", -0.0f},
      {"floatMax", FLT_MAX},
      {"floatTiny", FLT_TRUE_MIN},
      {"true", true},
      {"false", false},
      {"text", std::string("Zoya\xE2\x80\x99s \"kitchen\"\n\t\\ /")},
      {"textWithNul", std::string("a\0b", 3)},
      {"emptyText", std::string()},
      {"", 1},
  };
  {
    SaveStore store;
    EXPECT_EQ(store.open(dir.path()), StoreOpenResult::Fresh);
    // visit hands save the plain int, float, bool or string inside the variant, as game code
    // would, and not the variant itself.
    for (const auto& [k, v] : written)
      std::visit([&, &k = k](const auto& x) { EXPECT_TRUE(store.save(k, x)) << k; }, v);
  }
  SaveStore reopened;
  ASSERT_EQ(reopened.open(dir.path()), StoreOpenResult::Loaded);
  ASSERT_EQ(reopened.values().size(), written.size());
  for (const auto& [k, v] : written) {
    // Must be an ASSERT: the next line dereferences the result of find, which would be the end
    // iterator for a missing key.
    ASSERT_TRUE(reopened.exists(k)) << k;
    EXPECT_TRUE(sameBits(reopened.values().find(k)->second, v)) << k;
  }
  EXPECT_EQ(reopened.load("int", 0), 5000);
  EXPECT_EQ(reopened.load("text", ""), std::get<std::string>(written.at("text")));
}

TEST(SaveStore, WrongTypeOrMissingKeyReadsFallback) {
  // This store is never opened, yet it takes and returns values from memory.
  SaveStore store;
  store.save("i", 7);
  store.save("f", 1.5f);
  store.save("b", true);
  store.save("s", "yes");

  // Types are never converted on load: 1.5f does not become 1, true does not become 1, and further
  // down int 7 does not become 7.0f. Each mismatch gives back the caller's fallback.
  EXPECT_EQ(store.load("f", -1), -1);
  EXPECT_EQ(store.load("b", -1), -1);
  EXPECT_EQ(store.load("s", -1), -1);
  EXPECT_EQ(store.load("i", -1.0f), -1.0f);
  EXPECT_EQ(store.load("i", false), false);
  EXPECT_EQ(store.load("s", false), false);
  EXPECT_EQ(store.load("i", "fallback"), "fallback");
  EXPECT_EQ(store.load("missing", 3), 3);
  EXPECT_FALSE(store.exists("missing"));
  // A hand-edited value of another type is named in the log, once per key.
  test::LogCapture log;
  // The capture begins after the mismatched loads above, so their warnings are not counted; three
  // loads of this key must leave exactly one line.
  store.save("totalMoney", "lots");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(store.load("totalMoney", 0), 0);
  EXPECT_EQ(log.lines("warning"), (std::vector<std::string>{
                                   "save store: 'totalMoney' holds a string where an int is expected; the default is used"}));
  // Presence is what the station flags are read by, whatever the type.
  for (const char* k : {"i", "f", "b", "s"}) EXPECT_TRUE(store.exists(k)) << k;
}

TEST(SaveStore, ATextSavedFromALiteralStaysText) {
  // A string literal converts to bool before std::string; it must not be saved as true.
  SaveStore& store = SaveStore::instance();
  // The instance may hold values from an earlier test in this process. Opening in memory drops
  // them, as the second call below shows.
  store.openInMemory();
  SaveStore::Save("name", "Zoya");
  EXPECT_EQ(SaveStore::Load("name", ""), "Zoya");
  EXPECT_EQ(SaveStore::Load("name", false), false);
  SaveStore::Save(savekey::kTotalMoney, 5000);
  EXPECT_TRUE(SaveStore::Exists(savekey::kTotalMoney));
  EXPECT_EQ(SaveStore::Load(savekey::kTotalMoney, 0), 5000);
  store.openInMemory();
  EXPECT_FALSE(SaveStore::Exists(savekey::kTotalMoney));
}

TEST(SaveStore, RemoveAndClearLastAcrossRestart) {
  TempDir dir;
  {
    SaveStore store;
    store.open(dir.path());
    store.save("a", 1);
    store.save("b", 2);
    EXPECT_TRUE(store.remove("a"));
  }
  {
    SaveStore store;
    EXPECT_EQ(store.open(dir.path()), StoreOpenResult::Loaded);
    EXPECT_FALSE(store.exists("a"));
    EXPECT_EQ(store.load("b", 0), 2);
    // Clearing writes a file with no values and does not delete it, which is why the next open
    // gives Loaded and not Fresh.
    EXPECT_TRUE(store.clear());
  }
  SaveStore store;
  EXPECT_EQ(store.open(dir.path()), StoreOpenResult::Loaded);
  EXPECT_TRUE(store.values().empty());
}

TEST(SaveStore, ValuesThatCannotBeWrittenAreRefusedAndTheFileStaysSound) {
  TempDir dir;
  SaveStore store;
  store.open(dir.path());
  store.save("volume", 0.5f);
  // JSON has no NaN or infinity, and the two strings are not valid UTF-8: FF and FE never occur in
  // it, and C3 needs a following byte. A refused value does not reach memory either, so volume
  // stays 0.5.
  EXPECT_FALSE(store.save("volume", NAN));
  EXPECT_FALSE(store.save("volume", INFINITY));
  EXPECT_FALSE(store.save("name", "\xFF\xFE"));
  EXPECT_FALSE(store.save("\xC3", 1));
  EXPECT_EQ(store.load("volume", 0.0f), 0.5f);
  EXPECT_FALSE(store.exists("name"));

  SaveStore reopened;
  EXPECT_EQ(reopened.open(dir.path()), StoreOpenResult::Loaded);
  EXPECT_EQ(reopened.load("volume", 0.0f), 0.5f);
}

TEST(SaveStore, AFailedWriteIsReportedOnceKeptInMemoryAndRetried) {
  TempDir dir;
  SaveStore store;
  store.open(dir.path());
  store.save("totalMoney", 100);
  {
    test::LogCapture log;
    test::FileSizeLimit fullDisk(16);  // every write fails, even for root
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(store.save("totalMoney", 200 + i));
    // Unlike a refused value, one that merely failed to reach the disk is kept: the last of the
    // five saves was 200 + 4.
    EXPECT_EQ(store.load("totalMoney", 0), 204);
    EXPECT_EQ(log.count("error", "save.json"), 1u);  // one line, not one per save
    EXPECT_TRUE(test::filesStartingWith(dir.path(), "save.json.tmp").empty());  // no empty leftovers
  }
  // The failed writes left the earlier file whole, still holding 100.
  EXPECT_EQ(SaveStore::parse(test::readFile(dir / "save.json"))->at("totalMoney"), SaveValue(100));

  test::LogCapture log;
  // A store that skipped writing whenever the value in memory was unchanged would fail here and
  // leave 100 on disk.
  EXPECT_TRUE(store.save("totalMoney", 204));  // same value, but the file was behind
  EXPECT_EQ(log.count("info", "written again"), 1u);
  SaveStore reopened;
  reopened.open(dir.path());
  EXPECT_EQ(reopened.load("totalMoney", 0), 204);
}

TEST(SaveStore, AnUnusableDirectoryLeavesTheStoreInMemory) {
  TempDir dir;
  test::writeFile(dir / "file", "x");
  SaveStore store;
  // The path runs through a plain file, so the folder cannot be created whatever the user's
  // rights. In this mode save returns true although nothing reaches the disk.
  EXPECT_EQ(store.open(dir / "file" / "saves"), StoreOpenResult::InMemory);
  EXPECT_FALSE(store.isPersistent());
  EXPECT_TRUE(store.save("a", 1));
  EXPECT_EQ(store.load("a", 0), 1);
}

TEST(SaveStore, EveryRegisteredKeySurvivesRestart) {
  TempDir dir;
  {
    SaveStore saves;
    PreferenceStore prefs;
    saves.open(dir.path());
    prefs.open(dir.path());
    // Every key gets its own number, and the loops after reopening count in the same order. If the
    // first and third key shared a string, the first would read back 3 instead of 1.
    int i = 0;
    for (std::string_view k : savekey::kAll) saves.save(k, ++i);
    for (std::string_view k : prefkey::kAll) prefs.setInt(k, ++i);
  }
  SaveStore saves;
  PreferenceStore prefs;
  saves.open(dir.path());
  prefs.open(dir.path());
  int i = 0;
  for (std::string_view k : savekey::kAll) EXPECT_EQ(saves.load(k, 0), ++i) << k;
  for (std::string_view k : prefkey::kAll) EXPECT_EQ(prefs.getInt(k), ++i) << k;
  EXPECT_EQ(saves.values().size(), savekey::kAll.size());  // no two keys share a string
  EXPECT_EQ(prefs.values().size(), prefkey::kAll.size());
}

TEST(PreferenceStore, IntegersByKeyLastAcrossRestart) {
  TempDir dir;
  {
    PreferenceStore prefs;
    EXPECT_EQ(prefs.open(dir.path()), StoreOpenResult::Fresh);
    EXPECT_FALSE(prefs.hasKey("audioActive"));
    EXPECT_EQ(prefs.getInt("audioActive"), 0);
    EXPECT_EQ(prefs.getInt("audioActive", 1), 1);
    EXPECT_TRUE(prefs.setInt("audioActive", 1));
    EXPECT_TRUE(prefs.setInt("GDPR_consent", 0));
    EXPECT_TRUE(prefs.setInt("min", INT_MIN));
    EXPECT_TRUE(prefs.deleteKey("GDPR_consent"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(prefs.deleteKey("never there"));
  }
  PreferenceStore prefs;
  EXPECT_EQ(prefs.open(dir.path()), StoreOpenResult::Loaded);
  EXPECT_EQ(prefs.getInt("audioActive", 5), 1);
  EXPECT_EQ(prefs.getInt("min"), INT_MIN);
  EXPECT_FALSE(prefs.hasKey("GDPR_consent"));

  PreferenceStore::instance().openInMemory();
  PreferenceStore::SetInt("IsRated", 1);
  EXPECT_TRUE(PreferenceStore::HasKey("IsRated"));
  EXPECT_EQ(PreferenceStore::GetInt("IsRated"), 1);
  PreferenceStore::DeleteKey("IsRated");
  EXPECT_EQ(PreferenceStore::GetInt("IsRated", 9), 9);
}

TEST(StoreFiles, AreReadableByTheUserOnly) {
  TempDir dir;
  // With no umask, a file created with the usual 0666 would keep that mode and fail the checks
  // below.
  mode_t old = ::umask(0);  // the stores must not rely on the umask
  {
    SaveStore saves;
    PreferenceStore prefs;
    saves.open(dir / "nested" / "saves");
    prefs.open(dir / "nested" / "saves");
    for (int i = 0; i < 2; ++i) {  // twice, so that the backups exist too
      saves.save("a", i);
      prefs.setInt("a", i);
    }
  }
  ::umask(old);
  for (const char* f : {"save.json", "save.json.bak", "prefs.json", "prefs.json.bak"})
    EXPECT_EQ(test::modeOf(dir / "nested" / "saves" / f), 0600u) << f;
  EXPECT_EQ(test::modeOf(dir / "nested"), 0700u);
  EXPECT_EQ(test::modeOf(dir / "nested" / "saves"), 0700u);
}

TEST(SaveDir, DefaultsToTheUserDataDirectoryAndHonoursAnOverride) {
  TempDir dir;
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer be valid once setenv has changed the
  // variable.
  std::string saved = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  std::filesystem::path def = resolveSaveDir();
  if (oldXdg)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  // The empty last part gives the path a trailing separator. Path comparison sees that, so the
  // default folder ends in one and the override below does not.
  EXPECT_EQ(def, dir.path() / "ZoyasKitchen" / "ZoyasKitchen" / "");
  EXPECT_TRUE(std::filesystem::is_directory(def));

  std::filesystem::path over = resolveSaveDir((dir / "my saves" / "slot").string());
  EXPECT_EQ(over, dir.path() / "my saves" / "slot");
  EXPECT_TRUE(std::filesystem::is_directory(over));
  test::writeFile(dir / "plain", "");
  // A folder that cannot be made is reported as an empty path.
  EXPECT_TRUE(resolveSaveDir((dir / "plain" / "sub").string()).empty());
}

TEST(SaveDir, AFolderOpenToOthersIsTightenedOrWarnedAbout) {
  TempDir dir;
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  std::string saved = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  std::filesystem::create_directories(dir / "ZoyasKitchen" / "ZoyasKitchen");
  ::chmod((dir / "ZoyasKitchen" / "ZoyasKitchen").c_str(), 0755);
  std::filesystem::path def = resolveSaveDir();
  if (oldXdg)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(test::modeOf(def), 0700u);  // the game's own folder

  std::filesystem::create_directory(dir / "shared");
  ::chmod((dir / "shared").c_str(), 0755);
  test::LogCapture log;
  // The folder is still accepted and returned in spite of the warning.
  EXPECT_EQ(resolveSaveDir((dir / "shared").string()), dir / "shared");
  EXPECT_EQ(test::modeOf(dir / "shared"), 0755u);  // named by the user: only warned about
  EXPECT_EQ(log.count("warning", "is open to others (mode 755)"), 1u);
  test::writeFile(dir / "plain", "");
  EXPECT_TRUE(resolveSaveDir((dir / "plain").string()).empty());  // a file is no folder
}

// Two games on one save folder: the second one reads the progress and runs without
// saving, so neither empties nor loses the other's files.
TEST(SaveDir, ASecondInstanceOnTheSameFolderRunsWithoutSaving) {
  TempDir dir;
  {
    SaveStore s;
    s.open(dir.path());
    s.save(savekey::kTotalMoney, 1234);
  }
  const std::string before = test::readFile(dir / "save.json");
  SaveDirLock first;
  // The lock is held by this same process, so it has to conflict between two holders in one
  // process and not just between processes.
  ASSERT_EQ(first.acquire(dir.path()), SaveDirLock::Result::Locked);

  test::LogCapture log;
  // An empty path means that nothing will be saved, although the progress has been read into
  // memory.
  EXPECT_TRUE(openPlayerStores(dir.path().string()).empty());
  EXPECT_EQ(log.count("warning", "in use by another running game"), 1u);
  EXPECT_EQ(SaveStore::Load(savekey::kTotalMoney, 0), 1234);
  EXPECT_FALSE(SaveStore::instance().isPersistent());
  SaveStore::Save(savekey::kTotalMoney, 1);
  PreferenceStore::SetInt(prefkey::kAudioActive, 0);
  EXPECT_EQ(test::readFile(dir / "save.json"), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));

  first.release();  // the first game quit: the next start saves again
  EXPECT_EQ(openPlayerStores(dir.path().string()), dir.path());
  EXPECT_TRUE(SaveStore::instance().isPersistent());
  // Detaches the shared stores from this folder so that later tests do not save into it.
  SaveStore::instance().openInMemory();
  PreferenceStore::instance().openInMemory();
}

TEST(SaveDir, TheAppOpensBothStoresAndCanForgetProgressButNotSettings) {
  TempDir dir;
  openPlayerStores(dir.path().string());
  SaveStore::Save(savekey::kTotalMoney, 1234);
  PreferenceStore::SetInt(prefkey::kAudioActive, 0);
  EXPECT_TRUE(SaveStore::instance().isPersistent());

  // Opening the same folder again must not be turned away by the lock this process took the first
  // time.
  EXPECT_EQ(openPlayerStores(dir.path().string()), dir.path());
  EXPECT_EQ(SaveStore::Load(savekey::kTotalMoney, 0), 1234);
  openPlayerStores(dir.path().string(), /*resetProgress=*/true);
  EXPECT_FALSE(SaveStore::Exists(savekey::kTotalMoney));
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kAudioActive, 1), 0);
  // The reset leaves the old progress in the backup file, from which 1234 can still be read.
  EXPECT_NE(test::readFile(dir / "save.json.bak").find("1234"), std::string::npos);

  SaveStore::instance().openInMemory();
  PreferenceStore::instance().openInMemory();
}

}  // namespace
}  // namespace zk
