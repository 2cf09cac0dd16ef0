// The landlord dialogues: lines in order with their speakers, typed at 0.05 s a character
// with the next button on the last one; the bill and its payment.
#include "RestaurantRig.h"

#include <functional>

#include "game/core/SaveKeys.h"

using namespace zk;

namespace {

// Plays the landlord dialogues in the place of a level and its player: play() asks the controller
// for a line, waits until typing brings up the next button, notes who spoke and what, and presses
// the button. counter selects the line, isCounter marks one in progress and isBoocounter tells
// that the dialogue has closed. Other tests set counter themselves to start at a chosen line, and
// check typing speed, the bill and what paying does to the saved money.
class DialogueTest : public test::RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    build();
    frames(1);
  }
  struct Shown {
    // True while the Employee portrait is up. The bill shows no portrait and is stored as false,
    // so its text is what tells it from a landlord's line.
    bool zoya;
    std::string text;
  };
  // Plays a dialogue the way a level does: a line whenever isCounter is clear, the next
  // button once the line is typed, until the dialogue closes.
  std::vector<Shown> play(const std::function<void()>& showLine) {
    std::vector<Shown> shown;
    // Twenty rounds are more than the ten and seven lines played here, and they end the loop if a
    // dialogue never closes.
    for (int guard = 0; guard < 20; ++guard) {
      if (!m->isCounter) {
        showLine();
        // The caller sets isCounter and ButtonCounter() clears it; left clear, the next round
        // would ask for another line.
        m->isCounter = true;
        // Closing takes one more showLine() call after the last line. That call types nothing, so
        // the loop has to leave before it waits for a button.
        if (m->isBoocounter) break;
      }
      // The longest line has about 110 characters and types in some 5.5 s, so 10 s leave room.
      EXPECT_TRUE(runUntil([&] { return m->nextbutton->activeSelf(); }, 10)) << "line " << m->counter;
      if (m->Employee->activeSelf()) shown.push_back({true, m->EmployeeText->text});
      else if (m->Manager->activeSelf()) shown.push_back({false, m->ManagerText->text});
      else shown.push_back({false, "<bill>"});
      m->ButtonCounter();
      EXPECT_FALSE(m->nextbutton->activeSelf());
    }
    return shown;
  }
};

TEST_F(DialogueTest, RentDialogueShowsItsTenLinesInOrderAndCloses) {
  // The texts are compared exactly, so their leading and trailing blanks count.
  const char* expected[] = {
      "Hey! I read the signage outside. Have you rented your restaurant or its still available?",
      " Its available.",
      "Great! My name is Zoya and I'm interested in renting it. ",
      " Do you have any prior experience of running a restaurant?",
      "I'm a professional Chef, I have worked in many restaurants. I can share my experience letter and "
      "certificates. ",
      "  Alright!",
      "How much is the rent amount?",
      "I'll charge 1000 cents a day and bills will be separate based on the usage.",
      "Sound acceptable. I want to start as early as possible. ",
      "You can start right now.Go and take a look at your kitchen.",
  };
  auto shown = play([this] { m->StartingDialougePnael(); });
  ASSERT_EQ(shown.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(shown[i].text, expected[i]) << "line " << i;
    EXPECT_EQ(shown[i].zoya, i % 2 == 0) << "line " << i << ": Zoya speaks the even lines";
  }
  EXPECT_TRUE(m->isBoocounter);
  // Back at the first line, ready for the next dialogue.
  EXPECT_EQ(m->counter, 0);
  EXPECT_FALSE(m->DialougePanel->activeSelf());
}

TEST_F(DialogueTest, TypewriterTypesAtTwentyCharactersASecondAndShowsNextWithTheLast) {
  const std::string line = " Its available.";  // 15 characters, a leading blank
  m->counter = 1;
  m->StartingDialougePnael();
  EXPECT_TRUE(m->DialougePanel->activeSelf());
  EXPECT_TRUE(m->Manager->activeSelf());
  EXPECT_FALSE(m->Employee->activeSelf());
  EXPECT_EQ(m->ManagerText->text, " ") << "the first character at once";
  const double start = Time::timeExact();
  size_t lastLength = 1;
  while (m->ManagerText->text.size() < line.size()) {
    EXPECT_FALSE(m->nextbutton->activeSelf());
    frames(1);
    const size_t n = m->ManagerText->text.size();
    // 0.05 s is three frames at this rate, so a frame can add one character at most.
    EXPECT_LE(n, lastLength + 1) << "one character per 0.05 s at 60 frames a second";
    EXPECT_EQ(line.substr(0, n), m->ManagerText->text);
    if (n > lastLength) {
      // The first character costs no time, so character n is due after (n - 1) * 0.05 s, the
      // fifteenth at 0.7 s. The tolerance is one frame.
      EXPECT_NEAR(Time::timeExact() - start, (n - 1) * 0.05, 0.017) << n;
    }
    lastLength = n;
  }
  EXPECT_TRUE(m->nextbutton->activeSelf()) << "with the last character";

  // Typing stands still while the game is paused.
  m->counter = 0;
  m->StartingDialougePnael();
  Time::setTimeScale(0);
  seconds(1);
  EXPECT_EQ(m->EmployeeText->text, "H");
  Time::setTimeScale(1);
  // Two more steps, at 0.05 s and 0.10 s, add "e" and "y".
  seconds(0.11f);
  EXPECT_EQ(m->EmployeeText->text, "Hey");
}

TEST_F(DialogueTest, AnEmptyLineNeverShowsTheNextButton) {
  Resturent_Level_manager& mgr = *m;
  // Hidden first, so that a button found active later could come from the typewriter alone. It
  // appears with the last character and an empty text has none, so a dialogue line needs at least
  // one.
  mgr.nextbutton->setActive(false);
  m->startRoutine(mgr.Typewriter("", mgr.ManagerText));
  seconds(1);
  EXPECT_FALSE(mgr.nextbutton->activeSelf());
  EXPECT_EQ(mgr.ManagerText->text, "");
}

TEST_F(DialogueTest, BillDialogueChargesTheBillEvenBelowZero) {
  m->payBillPanel(1000, 350);  // the level starts the count-ups with the first line
  auto shown = play([this] { m->RentDiaLougePanel(); });
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[0].text, "How was your day? Did you deliver any orders?");
  EXPECT_FALSE(shown[0].zoya);
  EXPECT_EQ(shown[1].text, "Yes, I delivered 3 orders today.");
  EXPECT_TRUE(shown[1].zoya);
  EXPECT_EQ(shown[2].text, "Can you pay today's utility bills?");
  EXPECT_EQ(shown[3].text, "Yes, I did manage to get enough profit to pay my bill.");
  EXPECT_EQ(shown[4].text, "<bill>") << "the bill types no line and hides both portraits";
  EXPECT_EQ(shown[5].text, "Thanks! I'll get back tomorrow.");
  EXPECT_FALSE(shown[5].zoya);
  EXPECT_EQ(shown[6].text, "Sure!");
  EXPECT_TRUE(shown[6].zoya);
  EXPECT_TRUE(m->isBoocounter);
  EXPECT_FALSE(m->DialougePanel->activeSelf());

  EXPECT_TRUE(m->BillPanel->activeSelf()) << "the next button does not wait for the payment";
  EXPECT_EQ(m->DailyRent->text, "1000 c");
  EXPECT_EQ(m->TotalBill->text, "350 c");
  // No wait is needed here: typing the two lines after the bill takes about 1.7 s, longer than the
  // 1.5 s the pay button is held back.
  EXPECT_TRUE(m->Paybutton->activeSelf());
  m->OnClickPayButton();
  EXPECT_FALSE(m->BillPanel->activeSelf());
  // 5000 - 350. The daily rent of 1000 is shown on the bill but not deducted.
  EXPECT_EQ(m->totalMoney, 4650);
  EXPECT_EQ(m->totalScoreTxt->text, "4650") << "at once";
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, 0), 4650);

  m->totalMoney = 100;
  m->payBillPanel(1000, 350);
  m->OnClickPayButton();
  // 100 - 350. The balance has no floor at zero, and the negative value is saved and shown as it
  // is.
  EXPECT_EQ(m->totalMoney, -250);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, 0), -250);
  EXPECT_EQ(m->totalScoreTxt->text, "-250");
}

TEST_F(DialogueTest, PayButtonComesOneAndAHalfSecondsAfterTheBill) {
  // Index 4 is the bill in this dialogue. It skips the typewriter, so the next button is up and
  // counter has moved on within the same call.
  m->counter = 4;
  m->RentDiaLougePanel();
  EXPECT_TRUE(m->BillPanel->activeSelf());
  EXPECT_TRUE(m->nextbutton->activeSelf());
  EXPECT_EQ(m->counter, 5);
  EXPECT_FALSE(m->Paybutton->activeSelf());
  // 1.4 s and then 1.6 s in total bracket the delay of 1.5 s without depending on the exact frame.
  seconds(1.4f);
  EXPECT_FALSE(m->Paybutton->activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(m->Paybutton->activeSelf());
}

}  // namespace
