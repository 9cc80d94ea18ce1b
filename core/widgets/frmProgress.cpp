#include "core/widgets/frmProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>

#include "core/ModuleDispacher.h"

TFormProgress *FormProgress = nullptr;

TFormProgress::TFormProgress(QWidget *Owner, const QString &InfoText)
    : QDialog(Owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormProgress"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(409, 81);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PnlInfo"));
    panel->setGeometry(0, 0, 409, 64);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);

    auto *picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("ImgInfo"));
    picture->setGeometry(16, 16, 32, 32);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

    LblInfoForm = new QLabel(panel);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    LblInfoForm->setGeometry(83, 24, 409 - 83 - 8, 20);
    QFont f = LblInfoForm->font();
    f.setBold(true);
    LblInfoForm->setFont(f);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(0, 81 - 17, 409, 17);
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);

    // The window's own design texts, Polish and English.
    siLang_FormProgress = new TsiLang(this, ModuleDispacher ? ModuleDispacher->siLangDispatcher : nullptr);
    siLang_FormProgress->Table.LoadTsv(QStringLiteral("LblInfoForm.Caption\tPobieranie danych...\tLoading data ..."),
                                       QStringLiteral("frmProgress"));
    connect(siLang_FormProgress, &TsiLang::OnChangeLanguage, this, &TFormProgress::UpdateStrings);

    // FormCreate
    CanCloseNow = false;
    UpdateStrings(siLang_FormProgress->ActiveLanguage());
    // Without a text of the caller the window keeps its own ("Pobieranie danych...").
    if (!InfoText.isEmpty()) {
        LblInfoForm->setText(InfoText);
        m_infoFromCaller = true;
    }

    // Centred on the main window (the owner's window when there is one).
    const QWidget *centre = Owner ? Owner->window() : QApplication::activeWindow();
    if (centre && centre != this)
        move(centre->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    else if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TFormProgress::~TFormProgress()
{
    if (FormProgress == this)
        FormProgress = nullptr;
}

void TFormProgress::UpdateStrings(int Language)
{
    if (!m_infoFromCaller)
        LblInfoForm->setText(siLang_FormProgress->Table.GetTextOrDefault(QStringLiteral("LblInfoForm.Caption"), Language));
}

void TFormProgress::SetMax(int Value)
{
    ProgressBar->setRange(0, std::max(0, Value));
    ProgressBar->setValue(0);
}

void TFormProgress::SetPosition(int Value)
{
    ProgressBar->setValue(Value);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormProgress::CloseProgress()
{
    CanCloseNow = true;
    close();
}

void TFormProgress::closeEvent(QCloseEvent *Event)
{
    if (CanCloseNow)
        Event->accept();
    else
        Event->ignore();
}

void TFormProgress::keyPressEvent(QKeyEvent *Event)
{
    // Esc would reject the dialog behind the close check's back.
    if (Event->key() == Qt::Key_Escape) {
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

TFormProgress *OpenProgressWindow(QWidget *Owner, const QString &InfoText)
{
    if (!FormProgress) {
        FormProgress = new TFormProgress(Owner, InfoText);
        FormProgress->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return FormProgress;
}

void CloseProgressWindow()
{
    if (FormProgress)
        FormProgress->CloseProgress();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
