// The forms toolkit: twips geometry, colours, stacking, the Japanese fonts, and text boxes that
// the program and the player both write into; a failed check of a text that prints it, and the
// check that fails a test for what it left behind.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "forms/forms.h"
#include "forms/program.h"
#include "tests/support/focus_mark.h"
#include "tests/support/ink.h"
#include "tests/support/left_behind.h"
#include "tests/support/text_print.h"
#include "tests/support/typing.h"
#include "tests/support/waiting.h"

using namespace zm::forms;

TEST(Forms, ControlsTakeTheirTwipsGeometryAndColours) {
  Form form("TestForm", "ゾロモンタ", 9540, 6795, 0x00C0FFC0);
  const ControlDef controls[] = {
      {"Front", Kind::Label, 1200, 120, 615, 495, "東", 0x00000000, 0x00FFC0C0},
      {"Box",
       Kind::TextBox,
       1320,
       2280,
       495,
       420,
       "",
       0x00FFFFFF,
       0x00C00000,
       {},
       kLocked | kRight},
      {"Back", Kind::Shape, 0, 0, 2895, 5055, "", {}, 0x00C00000},
  };
  form.build(controls);
  EXPECT_EQ(form.size(), QSize(636, 453));
  auto* front = form.control<QLabel>("Front");
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->geometry(), QRect(80, 8, 41, 33));
  EXPECT_EQ(front->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xFF));
  auto* box = form.control<QLineEdit>("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isReadOnly());
  EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0x00, 0x00, 0xC0));
  // Listed front to back: the first control is the topmost child.
  const QObjectList& order = form.children();
  EXPECT_EQ(order.indexOf(front), order.size() - 1);
  EXPECT_LT(order.indexOf(form.control<QWidget>("Back")), order.indexOf(box));
}

TEST(Forms, JapaneseTextRendersInTheIpaFaces) {
  QLabel gothic(QString::fromUtf8("ゾロモンタ 武闘会々場"));
  gothic.setFont(font(kGothic, 12, true));
  EXPECT_EQ(QFontInfo(gothic.font()).family(), "IPAPGothic");
  QLabel mincho(QString::fromUtf8("東の者、おもてをあげーい！"));
  mincho.setFont(font(kMincho, 12, true));
  EXPECT_EQ(QFontInfo(mincho.font()).family(), "IPAPMincho");
}

TEST(Forms, YesNoQuestionIsModalWithJapaneseButtonsAndYesTheDefault) {
  for (const bool clickYes : {true, false}) {
    QString caption, text, defaultText;
    bool noIcon = false;
    zm::test::ModalBoxAnswer answering([&](QMessageBox& box) {
      caption = box.windowTitle();
      text = box.text();
      noIcon = box.icon() == QMessageBox::NoIcon;
      defaultText = box.defaultButton()->text();
      EXPECT_EQ(box.button(QMessageBox::No)->text(), "いいえ(&N)");
      box.button(clickYes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    const bool answer = askYesNo(nullptr, "この組み手でもう一度やりますか？", "ゾロモンタ");
    ASSERT_TRUE(answering.answered());
    EXPECT_EQ(answer, clickYes);
    EXPECT_EQ(caption, "ゾロモンタ");
    EXPECT_EQ(text, "この組み手でもう一度やりますか？");
    EXPECT_TRUE(noIcon);
    EXPECT_EQ(defaultText, "はい(&Y)");
  }
}

// The question box opens with the focus on Yes: Space answers there, and the mark shows it.
TEST(Forms, YesNoQuestionShowsTheFocusMarkOnYes) {
  zm::test::ModalBoxAnswer answering([&](QMessageBox& box) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, zm::test::kHangGuardMs));
    zm::test::expectKeyboardsFocusMark(*box.button(QMessageBox::Yes));
    box.button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(askYesNo(nullptr, "この組み手でもう一度やりますか？", "ゾロモンタ"));
  ASSERT_TRUE(answering.answered());
}

// A window can go in the middle of its own event: the deferred delete that deleteLater() and
// WA_DeleteOnClose post destroys it inside that very event. Nothing of it may be read after
// (the sanitizer build reports any such read). Both windows wait to be centred once framed.
TEST(Forms, AWindowDeletedByItsOwnEventIsNotTouchedAfterwards) {
  for (const bool byClose : {false, true}) {
    SCOPED_TRACE(byClose ? "closed with WA_DeleteOnClose" : "deleteLater()");
    QPointer<Form> form = new Form("Going", "ゾロモンタ", 4800, 3600, 0x00FFFFFF);
    form->centre();
    form->show();
    if (byClose) {
      form->setAttribute(Qt::WA_DeleteOnClose);
      form->close();
    } else {
      form->deleteLater();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
  }
}

// A clickable label or picture acts on a left press and release inside it, and not on a press
// dragged off and released elsewhere, nor on another button.
TEST(Forms, ClickableControlsActOnAPressAndAReleaseInside) {
  const struct {
    const char* what;
    Qt::MouseButton button;
    QPoint releaseAt;  // in the control, which is 40 × 30 pixels
    int clicks;
  } cases[] = {
      {"press and release inside", Qt::LeftButton, {20, 15}, 1},
      {"release at the far corner", Qt::LeftButton, {39, 29}, 1},
      {"dragged off to the right", Qt::LeftButton, {60, 15}, 0},
      {"dragged off above", Qt::LeftButton, {20, -5}, 0},
      {"right button", Qt::RightButton, {20, 15}, 0},
  };
  for (const Kind kind : {Kind::Label, Kind::Image}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind == Kind::Label ? "label: " : "image: ") + c.what);
      Form form("TestForm", "ゾロモンタ", 4800, 3600, 0x00FFFFFF);
      QWidget* control = form.addControl({"Clickable", kind, 600, 600, 600, 450, "ゾロモンタ"});
      form.show();
      int clicks = 0;
      if (auto* label = qobject_cast<LabelControl*>(control)) {
        QObject::connect(label, &LabelControl::clicked, [&] { ++clicks; });
      } else {
        QObject::connect(static_cast<ImageControl*>(control), &ImageControl::clicked,
                         [&] { ++clicks; });
      }
      QTest::mousePress(control, c.button, {}, QPoint(20, 15));
      EXPECT_EQ(clicks, 0) << "acted on the press";
      QTest::mouseRelease(control, c.button, {}, c.releaseAt);
      EXPECT_EQ(clicks, c.clicks);
    }
  }
}

// Once the program is ending no question is put, not even for a moment: the box open when it
// ends closes, and its asker gets ProgramEnding in place of an answer, as a pause does, so it
// takes no further step.
TEST(Forms, NoQuestionIsPutOnceTheProgramEnds) {
  zm::test::QuestionBoxWatch boxes;
  QTimer::singleShot(0, [] { endProgram(); });
  EXPECT_THROW(askYesNo(nullptr, "この組み手でもう一度やりますか？", "ゾロモンタ"), ProgramEnding);
  EXPECT_THROW(askYesNo(nullptr, "  登録からやりなおしますか？", "ゾロモンタ"), ProgramEnding);
  int answered = 0;
  setYesNoAnswerer([&](const QString&) { return ++answered > 0; });
  EXPECT_THROW(askYesNo(nullptr, "  登録からやりなおしますか？", "ゾロモンタ"), ProgramEnding);
  setYesNoAnswerer({});

  EXPECT_EQ(boxes.shown.join(" | ").toStdString(), "この組み手でもう一度やりますか？");
  EXPECT_EQ(answered, 0);
  EXPECT_FALSE(boxes.fellBack());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  resetProgramEnding();
}

namespace {

// A window with one text box 100 pixels wide, shown and active, the box holding the focus as
// the player left it after a click.
class BoxWindow {
 public:
  BoxWindow() {
    box_ = static_cast<TextBoxControl*>(form_.addControl(
        {"Box", Kind::TextBox, 300, 300, 1500, 375, "", {}, 0x00FFFFFF, {}, kBorder}));
    form_.show();
    form_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form_, zm::test::kHangGuardMs));
    QTest::mouseClick(box_, Qt::LeftButton);
  }
  TextBoxControl& box() { return *box_; }

  // Whether the box shows its text from the first character, nothing of it cut at the left.
  bool showsTheBeginning() {
    const std::vector<zm::test::InkRun> runs = zm::test::textRunsDrawnBy(*box_);
    return !runs.empty() && runs.front().outline.left() >= runs.front().clip.left();
  }

  // Opens the box's right-click menu with the mouse and picks one of its actions there.
  void pickFromMenu(const char* action) {
    // The desktop asks for the menu as the right button goes down.
    const QPoint at = box_->rect().center();
    QTest::mousePress(box_, Qt::RightButton, {}, at);
    QContextMenuEvent asked(QContextMenuEvent::Mouse, at, box_->mapToGlobal(at));
    QApplication::sendEvent(box_, &asked);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened";
    // The player lets go of the button where it went down, now over the open menu.
    QTest::mouseRelease(menu, Qt::RightButton, {}, menu->mapFromGlobal(box_->mapToGlobal(at)));
    ASSERT_EQ(QApplication::activePopupWidget(), menu)
        << "letting go of the button closed the menu";
    // Found by the words it shows (no translation is loaded here): "&Paste\tCtrl+V" is Paste.
    QAction* item = nullptr;
    for (QAction* a : menu->actions()) {
      if (a->text().remove('&').section('\t', 0, 0) == QLatin1String(action)) item = a;
    }
    ASSERT_NE(item, nullptr) << action;
    ASSERT_TRUE(item->isEnabled()) << action;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stayed open";
  }

 private:
  Form form_{"TestForm", "ゾロモンタ", 4800, 1500, 0x00FFFFFF};
  TextBoxControl* box_ = nullptr;
};

constexpr const char* kLongName = "Hachiemon-no-Kami Matsudaira Sadanobu of Shirakawa";

}  // namespace

// What the program writes shows from its beginning, what does not fit cut at the right: also
// the same text written again after the player moved to its end, and a text written over the
// player's own long one.
TEST(TextBox, AWrittenTextShowsFromItsBeginningEveryTime) {
  const struct {
    const char* what;
    std::function<void(BoxWindow&)> before;
  } cases[] = {
      {"written once", [](BoxWindow&) {}},
      {"the same text again after End",
       [](BoxWindow& w) {
         w.box().write(kLongName);
         QTest::keyClick(&w.box(), Qt::Key_End);
         ASSERT_FALSE(w.showsTheBeginning()) << "End did not move the view";
       }},
      {"over the player's own long text",
       [](BoxWindow&) { zm::test::type("Matsudaira Sadanobu of Shirakawa, Hachiemon-no-Kami"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoxWindow w;
    c.before(w);
    w.box().write(kLongName);
    EXPECT_TRUE(w.showsTheBeginning());
    EXPECT_EQ(w.box().cursorPosition(), 0);
    EXPECT_FALSE(w.box().hasSelectedText());
  }
}

// The player's edits from the right-click menu leave the cursor where the edit puts it, as
// keys do: what the player types next follows what the menu did.
TEST(TextBox, EditsFromTheRightClickMenuKeepThePlayersCursor) {
  const auto keys = [](BoxWindow& w, QKeySequence::StandardKey key) {
    QTest::keySequence(&w.box(), key);
  };
  const struct {
    const char* action;
    std::function<void(BoxWindow&)> before;
    const char* after;  // once "!" is typed
  } cases[] = {
      {"Paste", [](BoxWindow&) {}, "TokugawaIeyasu!"},
      {"Undo", [&](BoxWindow& w) { keys(w, QKeySequence::Paste); }, "Tokugawa!"},
      {"Redo",
       [&](BoxWindow& w) {
         keys(w, QKeySequence::Paste);
         keys(w, QKeySequence::Undo);
       },
       "TokugawaIeyasu!"},
      {"Cut", [&](BoxWindow& w) { w.box().setSelection(5, 3); }, "Tokug!"},
      {"Delete", [&](BoxWindow& w) { w.box().setSelection(5, 3); }, "Tokug!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    BoxWindow w;
    QApplication::clipboard()->setText("Ieyasu");
    zm::test::type("Tokugawa");
    c.before(w);
    w.pickFromMenu(c.action);
    zm::test::type("!");
    EXPECT_EQ(w.box().text().toStdString(), c.after);
  }
}

namespace {
const QString kShown = QString::fromUtf8("東の者、おもてをあげーい！");
constexpr const char* kMeant = "西の者、おもてをあげーい！";
constexpr char kCaption[] = "ゾロモンタ";  // as a literal stands, an array
}  // namespace

// A failed check of a text says what the window showed and what was meant, both as text,
// whichever side the C string stands on.
TEST(TestTexts, AFailedComparisonPrintsBothSidesAsText) {
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(kShown, kMeant),
                          "Which is: \"東の者、おもてをあげーい！\"\n  kMeant\n"
                          "    Which is: \"西の者、おもてをあげーい！\"");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(kMeant, kShown),
                          "Which is: \"西の者、おもてをあげーい！\"\n  kShown\n"
                          "    Which is: \"東の者、おもてをあげーい！\"");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(kShown, kCaption), "kCaption\n    Which is: \"ゾロモンタ\"");
}

// A button a test leaves down fails that test and is let go at its end, so that the test after
// it starts with none and only the test at fault fails.
TEST(TestHygiene, AButtonLeftDownFailsItsTestAndIsLetGo) {
  QWidget pressed;
  QTest::mousePress(&pressed, Qt::RightButton, {}, {5, 5});
  ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::RightButton);
  EXPECT_NONFATAL_FAILURE(zm::test::checkNothingLeftBehind(),
                          "the test left a mouse button held down");
  EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton) << "the button is still down";
}
