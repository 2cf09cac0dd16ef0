// A store file can be damaged by a full disk, a sync tool, a user's editor or an older
// build. Whatever is in it, opening must not crash or throw, must never delete it, and must
// go on from the backup when there is a good one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <random>

#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveStore.h"
#include "tests/platform/StoreTestUtil.h"

namespace zk {
namespace {

using test::TempDir;

struct Damage {
  const char* what;
  std::string bytes;
};

std::string randomBytes() {
  std::mt19937 rng(1234);
  std::string s(300, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

std::string cutInHalf(const std::string& s) { return s.substr(0, s.size() / 2); }

// The same value written under a key, read back by one test body for both stores.
template <class Store> struct Ops;
template <> struct Ops<SaveStore> {
  static constexpr const char* kFile = "save.json";
  static void set(SaveStore& s, int v) { s.save("totalMoney", v); }
  static int get(const SaveStore& s) { return s.load("totalMoney", -1); }
};
template <> struct Ops<PreferenceStore> {
  static constexpr const char* kFile = "prefs.json";
  static void set(PreferenceStore& s, int v) { s.setInt("audioActive", v); }
  static int get(const PreferenceStore& s) { return s.getInt("audioActive", -1); }
};

const std::string kSaveFile = SaveStore::serialize({{"totalMoney", 5000}, {"name", "Zoya"}});
const std::string kPrefsFile = PreferenceStore::serialize({{"audioActive", 1}});
const std::string kEnvelope = R"({"format": "zoyaskitchen-save", "version": 1, "values": )";
const std::string kPrefsEnvelope =
    R"({"format": "zoyaskitchen-prefs", "version": 1, "values": )";

// Damage either store can meet.
std::vector<Damage> commonDamage(const std::string& good) {
  return {
      {"truncated", cutInHalf(good)},
      {"cut before the last brace", good.substr(0, good.rfind('}'))},
      {"zero bytes", ""},
      {"zeros after a lost write", std::string(512, '\0')},
      {"random bytes", randomBytes()},
      {"JSON array", "[1, 2, 3]"},
      {"JSON text", "\"totalMoney\""},
      {"JSON null", "null"},
      {"object without format", R"({"totalMoney": 5000})"},
  };
}

std::vector<Damage> saveDamage() {
  std::vector<Damage> d = commonDamage(kSaveFile);
  d.insert(d.end(), {
      {"preferences file in its place", kPrefsFile},
      {"newer version", R"({"format": "zoyaskitchen-save", "version": 2, "values": {}})"},
      {"version as text", R"({"format": "zoyaskitchen-save", "version": "1", "values": {}})"},
      {"no values", R"({"format": "zoyaskitchen-save", "version": 1})"},
      {"values as a list", kEnvelope + "[5000]}"},
      {"null value", kEnvelope + R"({"totalMoney": null})" + "}"},
      {"nested value", kEnvelope + R"({"totalMoney": {"cents": 5000}})" + "}"},
      {"list value", kEnvelope + R"({"totalMoney": [5000]})" + "}"},
      {"int beyond 32 bits", kEnvelope + R"({"totalMoney": 3000000000})" + "}"},
      {"int below 32 bits", kEnvelope + R"({"totalMoney": -2147483649})" + "}"},
      {"float beyond float range", kEnvelope + R"({"volume": 1e300})" + "}"},
      {"float beyond double range", kEnvelope + R"({"volume": 1e999})" + "}"},
  });
  return d;
}

std::vector<Damage> prefsDamage() {
  std::vector<Damage> d = commonDamage(kPrefsFile);
  d.insert(d.end(), {
      {"save file in its place", kSaveFile},
      {"float value", kPrefsEnvelope + R"({"audioActive": 1.0})" + "}"},
      {"text value", kPrefsEnvelope + R"({"audioActive": "1"})" + "}"},
      {"bool value", kPrefsEnvelope + R"({"audioActive": true})" + "}"},
      {"int beyond 32 bits", kPrefsEnvelope + R"({"audioActive": 4294967297})" + "}"},
  });
  return d;
}

// Writes two values so that the file holds `current` and its backup `previous`.
template <class Store>
void writeTwice(const TempDir& dir, int previous, int current) {
  Store s;
  s.open(dir.path());
  Ops<Store>::set(s, previous);
  Ops<Store>::set(s, current);
}

template <class Store>
void checkDamage(const std::vector<Damage>& table) {
  const std::string file = Ops<Store>::kFile;
  for (bool withBackup : {true, false}) {
    for (const Damage& d : table) {
      SCOPED_TRACE(std::string(d.what) + (withBackup ? ", with backup" : ", no backup"));
      TempDir dir;
      writeTwice<Store>(dir, 1, 2);
      if (!withBackup) std::filesystem::remove(dir / (file + ".bak"));
      test::writeFile(dir / file, d.bytes);

      Store store;
      StoreOpenResult r = store.open(dir.path());
      EXPECT_EQ(r, withBackup ? StoreOpenResult::RecoveredFromBackup : StoreOpenResult::Reset);
      EXPECT_EQ(Ops<Store>::get(store), withBackup ? 1 : -1);
      EXPECT_EQ(store.values().size(), withBackup ? 1u : 0u);

      auto aside = test::filesStartingWith(dir.path(), file + ".corrupt-");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(test::readFile(aside[0]), d.bytes);
      EXPECT_FALSE(std::filesystem::exists(dir / file));

      // The store goes on: the next save lands and the good backup is not pushed out.
      Ops<Store>::set(store, 3);
      Store reopened;
      EXPECT_EQ(reopened.open(dir.path()), StoreOpenResult::Loaded);
      EXPECT_EQ(Ops<Store>::get(reopened), 3);
      if (withBackup) {
        std::filesystem::remove(dir / file);
        Store fromBackup;
        EXPECT_EQ(fromBackup.open(dir.path()), StoreOpenResult::RecoveredFromBackup);
        EXPECT_EQ(Ops<Store>::get(fromBackup), 1);
      }
    }
  }
}

TEST(DamagedStore, SaveFileIsSetAsideAndTheStoreGoesOn) { checkDamage<SaveStore>(saveDamage()); }

TEST(DamagedStore, PreferenceFileIsSetAsideAndTheStoreGoesOn) {
  checkDamage<PreferenceStore>(prefsDamage());
}

TEST(DamagedStore, BothCopiesDamagedAreBothKept) {
  TempDir dir;
  writeTwice<SaveStore>(dir, 1, 2);
  test::writeFile(dir / "save.json", "{");
  test::writeFile(dir / "save.json.bak", "");
  SaveStore store;
  EXPECT_EQ(store.open(dir.path()), StoreOpenResult::Reset);
  EXPECT_TRUE(store.values().empty());
  EXPECT_EQ(test::filesStartingWith(dir.path(), "save.json.corrupt-").size(), 1u);
  EXPECT_EQ(test::filesStartingWith(dir.path(), "save.json.bak.corrupt-").size(), 1u);

  // Damaged again within the same second: the earlier copy set aside must survive.
  test::writeFile(dir / "save.json", "}");
  SaveStore again;
  EXPECT_EQ(again.open(dir.path()), StoreOpenResult::Reset);
  EXPECT_EQ(test::filesStartingWith(dir.path(), "save.json.corrupt-").size(), 2u);
}

TEST(DamagedStore, SomethingOtherThanAFileInItsPlaceIsSetAside) {
  TempDir dir;
  writeTwice<SaveStore>(dir, 1, 2);
  std::filesystem::remove(dir / "save.json");
  std::filesystem::create_directory(dir / "save.json");
  SaveStore store;
  EXPECT_EQ(store.open(dir.path()), StoreOpenResult::RecoveredFromBackup);
  EXPECT_EQ(store.load("totalMoney", 0), 1);
  EXPECT_TRUE(store.save("totalMoney", 7));
  EXPECT_EQ(test::filesStartingWith(dir.path(), "save.json.corrupt-").size(), 1u);
}

// What a hostile or odd save folder can hold in a store file's place. Opening must never
// block or follow it: it is set aside like a damaged file and the backup is read; whatever a
// link pointed at is left as it was.
TEST(DamagedStore, OddThingsInTheFilesPlaceAreSetAsideNeverFollowed) {
  struct Case {
    const char* what;
    std::function<void(const TempDir& dir, const std::filesystem::path& outside)> plant;
  };
  const std::string elsewhere = SaveStore::serialize({{"totalMoney", 999}});
  const std::vector<Case> cases = {
      {"a FIFO", [](auto& dir, auto&) { ASSERT_EQ(::mkfifo((dir / "save.json").c_str(), 0600), 0); }},
      {"a link to a FIFO",
       [](auto& dir, auto& outside) {
         ASSERT_EQ(::mkfifo((outside / "fifo").c_str(), 0600), 0);
         std::filesystem::create_symlink(outside / "fifo", dir / "save.json");
       }},
      {"a link to a save file elsewhere",
       [&](auto& dir, auto& outside) {
         test::writeFile(outside / "other.json", elsewhere);
         std::filesystem::create_symlink(outside / "other.json", dir / "save.json");
       }},
      {"a dangling link", [](auto& dir, auto& outside) { std::filesystem::create_symlink(outside / "none", dir / "save.json"); }},
      {"a folder", [](auto& dir, auto&) { std::filesystem::create_directory(dir / "save.json"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir, outside;
    writeTwice<SaveStore>(dir, 1, 2);
    std::filesystem::remove(dir / "save.json");
    c.plant(dir, outside.path());

    SaveStore store;
    auto opening = std::async(std::launch::async, [&] { return store.open(dir.path()); });
    if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "opening blocked";
      ::close(::open((dir / "save.json").c_str(), O_WRONLY | O_NONBLOCK));  // let it go
    }
    EXPECT_EQ(opening.get(), StoreOpenResult::RecoveredFromBackup);
    EXPECT_EQ(store.load("totalMoney", 0), 1);
    EXPECT_EQ(test::filesStartingWith(dir.path(), "save.json.corrupt-").size(), 1u);
    EXPECT_TRUE(store.save("totalMoney", 7));
    SaveStore reopened;
    EXPECT_EQ(reopened.open(dir.path()), StoreOpenResult::Loaded);
    EXPECT_EQ(reopened.load("totalMoney", 0), 7);
    if (std::filesystem::exists(outside / "other.json")) {
      EXPECT_EQ(test::readFile(outside / "other.json"), elsewhere);
    }
  }
}

// A link planted where a careless writer would put its temp file must not be written
// through, nor have its target's mode changed; nor may a stale temp file of another build.
TEST(DamagedStore, APlantedTempFileLinkIsNeverWrittenThrough) {
  for (const char* planted : {"save.json.tmp", "save.json.tmp-1-0-0"}) {
    SCOPED_TRACE(planted);
    TempDir dir, outside;
    const std::filesystem::path target = outside / "victim.txt";
    test::writeFile(target, "keep me");
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    SaveStore store;
    store.open(dir.path());
    std::filesystem::create_symlink(target, dir / planted);  // planted while the game runs
    EXPECT_TRUE(store.save("totalMoney", 5));
    EXPECT_TRUE(store.save("totalMoney", 6));
    EXPECT_EQ(test::readFile(target), "keep me");
    EXPECT_EQ(test::modeOf(target), 0644u);
    SaveStore reopened;
    EXPECT_EQ(reopened.open(dir.path()), StoreOpenResult::Loaded);
    EXPECT_EQ(reopened.load("totalMoney", 0), 6);
    EXPECT_TRUE(test::filesStartingWith(dir.path(), "save.json.tmp").empty());  // opening clears stale ones
  }
}

TEST(DamagedStore, AGoodFileIsNeverTouchedByOpening) {
  TempDir dir;
  writeTwice<SaveStore>(dir, 1, 2);
  std::string before = test::readFile(dir / "save.json");
  SaveStore store;
  EXPECT_EQ(store.open(dir.path()), StoreOpenResult::Loaded);
  EXPECT_EQ(test::readFile(dir / "save.json"), before);
  EXPECT_TRUE(test::filesStartingWith(dir.path(), "save.json.corrupt-").empty());
}

}  // namespace
}  // namespace zk
