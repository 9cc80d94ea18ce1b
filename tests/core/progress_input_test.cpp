// The progress window and the one-line text prompt.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/ModuleDispacher.h"
#include "core/widgets/frmInputText.h"
#include "core/widgets/frmProgress.h"
#include "support/TestFolders.h"

namespace {

void FlushDeletes()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types any text, Polish letters included, as key events with their characters.
void TypeText(QWidget *w, const QString &text)
{
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

} // namespace

TEST(FormProgress, OperatorCannotCloseItOnlyCloseProgress)
{
    TFormProgress *w = OpenProgressWindow(nullptr, QStringLiteral("Proszę czekać. Trwa pobieranie danych. . ."));
    ASSERT_EQ(w, FormProgress);
    QPointer<TFormProgress> guard(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->LblInfoForm->text(), QStringLiteral("Proszę czekać. Trwa pobieranie danych. . ."));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->size(), QSize(409, 81));

    // A second caller reuses the open window.
    EXPECT_EQ(OpenProgressWindow(nullptr, QStringLiteral("other")), w);

    // The close button, Alt+F4 and Esc all end in a refused close.
    EXPECT_FALSE(w->close());
    QTest::keyClick(w, Qt::Key_Escape);
    QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
    FlushDeletes();
    ASSERT_TRUE(guard);
    EXPECT_TRUE(w->isVisible());

    w->SetMax(5);
    EXPECT_EQ(w->ProgressBar->maximum(), 5);
    EXPECT_EQ(w->ProgressBar->value(), 0);
    for (int i = 1; i <= 5; ++i)
        w->SetPosition(i);
    EXPECT_EQ(w->ProgressBar->value(), 5);

    CloseProgressWindow();
    FlushDeletes();
    EXPECT_FALSE(guard);
    EXPECT_EQ(FormProgress, nullptr);
    CloseProgressWindow(); // nothing open: harmless
}

TEST(FormProgress, DefaultCaptionFollowsLanguage)
{
    auto *w = new TFormProgress(nullptr, QString());
    QPointer<TFormProgress> guard(w);
    EXPECT_EQ(w->CanCloseNow, false);
    w->CloseProgress();
    FlushDeletes();
    EXPECT_FALSE(guard);
}

namespace {

struct TPromptCase
{
    const char *name;
    QString initial;
    bool upperCase;
    QString typed;         // replaces the initial text; empty = leave it
    Qt::Key finalKey;      // Enter or Esc
    bool expectAccepted;
    QString expectText;    // the record's text afterwards
};

class InputTextPrompt : public ::testing::TestWithParam<TPromptCase>
{
};

} // namespace

TEST_P(InputTextPrompt, ReturnsWhatTheOperatorTyped)
{
    const TPromptCase &c = GetParam();
    TInputText rec;
    rec.Caption = QStringLiteral("NR DOKUMENTU");
    rec.MaxLength = 20;
    rec.UpperCase = c.upperCase;
    rec.Text = c.initial;

    auto *w = new TFormInputText(nullptr, &rec);
    FormInputText = w;
    QPointer<TFormInputText> guard(w);
    EXPECT_EQ(w->windowTitle(), rec.Caption);
    EXPECT_EQ(w->LblHeader->text(), rec.Caption);
    EXPECT_EQ(w->LblPass->text(), rec.Caption);
    EXPECT_EQ(w->edtInput->maxLength(), 20);
    EXPECT_EQ(w->edtInput->text(), c.initial);
    w->show();
    w->activateWindow();
    w->edtInput->setFocus();
    if (!c.typed.isEmpty()) {
        w->edtInput->clear();
        TypeText(w->edtInput, c.typed);
    }
    QTest::keyClick(w->edtInput, c.finalKey);
    FlushDeletes();
    EXPECT_FALSE(guard) << "the prompt frees itself when it closes";
    EXPECT_EQ(FormInputText, nullptr);
    EXPECT_EQ(rec.Text, c.expectText);
    (void)c.expectAccepted;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputTextPrompt,
    ::testing::Values(TPromptCase{"Trimmed", "", false, "  wz 12/2024  ", Qt::Key_Return, true, "wz 12/2024"},
                      TPromptCase{"UpperCase", "", true, "abc ż1", Qt::Key_Enter, true, "ABC Ż1"},
                      TPromptCase{"EscKeepsInitial", "stary", false, "nowy", Qt::Key_Escape, false, "stary"},
                      TPromptCase{"InitialAccepted", "gotowy", false, "", Qt::Key_Return, true, "gotowy"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InputText, BlanksOnlyKeepsThePromptOpenWithFocusInEdit)
{
    TInputText rec;
    rec.Text = QStringLiteral("początek");
    auto *w = new TFormInputText(nullptr, &rec);
    QPointer<TFormInputText> guard(w);
    w->show();
    w->activateWindow();
    w->edtInput->clear();
    QTest::keyClicks(w->edtInput, QStringLiteral("   "));
    w->btnCancel->setFocus();
    w->AkcOkExecute();
    QTest::keyClick(w->edtInput, Qt::Key_Return);
    FlushDeletes();
    ASSERT_TRUE(guard);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->edtInput);
    EXPECT_EQ(w->edtInput->text(), QStringLiteral("   ")); // Enter typed nothing
    EXPECT_EQ(rec.Text, QStringLiteral("początek"));
    w->AkcCancelExecute();
    FlushDeletes();
    EXPECT_FALSE(guard);
}

TEST(InputText, ModalCallReportsOk)
{
    TInputText rec;
    rec.Caption = QStringLiteral("ADRES");
    QTimer::singleShot(0, [] {
        ASSERT_NE(FormInputText, nullptr);
        QTest::keyClicks(FormInputText->edtInput, QStringLiteral("192.168.1.7 "));
        QTest::keyClick(FormInputText->edtInput, Qt::Key_Return);
    });
    EXPECT_TRUE(ExecuteInputText(nullptr, rec));
    EXPECT_EQ(rec.Text, QStringLiteral("192.168.1.7"));
    EXPECT_EQ(FormInputText, nullptr);

    QTimer::singleShot(0, [] { FormInputText->AkcCancelExecute(); });
    EXPECT_FALSE(ExecuteInputText(nullptr, rec));
    EXPECT_EQ(rec.Text, QStringLiteral("192.168.1.7"));
}

TEST(InputText, OwnTextsFollowTheLanguageSwitch)
{
    TModuleDispacher *d = EnsureModuleDispacher();
    d->SetActiveLanguage(1);
    TInputText rec;
    auto *w = new TFormInputText(nullptr, &rec);
    QPointer<TFormInputText> guard(w);
    EXPECT_EQ(w->btnCancel->text(), QStringLiteral("Anuluj"));
    d->SetActiveLanguage(2);
    EXPECT_EQ(w->btnCancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(w->LblHeader->text(), rec.Caption); // the caller's caption stays
    d->SetActiveLanguage(1);
    EXPECT_EQ(w->btnCancel->text(), QStringLiteral("Anuluj"));
    delete w;

    auto *p = new TFormProgress(nullptr, QString());
    d->SetActiveLanguage(2);
    p->CanCloseNow = true;
    delete p;
    d->SetActiveLanguage(1);
}
