// The forms toolkit: twips geometry, colours, stacking and the Japanese fonts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "forms/forms.h"
#include "forms/program.h"
#include "tests/support/waiting.h"

using namespace zm::forms;

TEST(Forms, ControlsTakeTheirTwipsGeometryAndColours) {
  Form form("TestForm", "ゾロモンタ", 9540, 6795, 0x00C0FFC0);
  const ControlSpec controls[] = {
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
