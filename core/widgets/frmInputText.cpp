#include "core/widgets/frmInputText.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QValidator>

#include "core/ModuleDispacher.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"

TFormInputText *FormInputText = nullptr;

namespace {

// Turns typed letters to upper case as they are entered.
class TUpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

TFormInputText::TFormInputText(QWidget *Owner, TInputText *InputText_)
    : QDialog(Owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      InputText(InputText_)
{
    setObjectName(QStringLiteral("FormInputText"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(359, 188);

    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("PnlHeader"));
    header->setGeometry(0, 0, 359, 44);
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, Qt::white);
    header->setPalette(p);
    auto *picture = new QLabel(header);
    picture->setGeometry(8, 6, 32, 32);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    LblHeader = new QLabel(header);
    LblHeader->setObjectName(QStringLiteral("LblHeader"));
    LblHeader->setGeometry(52, 13, 300, 18);
    QFont bold = LblHeader->font();
    bold.setBold(true);
    LblHeader->setFont(bold);

    LblPass = new QLabel(this);
    LblPass->setObjectName(QStringLiteral("LblPass"));
    LblPass->setGeometry(19, 62, 321, 16);
    edtInput = new QLineEdit(this);
    edtInput->setObjectName(QStringLiteral("edtInput"));
    edtInput->setGeometry(19, 80, 321, 22);
    edtInput->setFrame(false);
    edtInput->setMaxLength(255);
    edtInput->installEventFilter(this);
    LblPass->setBuddy(edtInput);

    AkcOk = new QAction(QStringLiteral("OK"), this);
    AkcOk->setObjectName(QStringLiteral("AkcOk"));
    connect(AkcOk, &QAction::triggered, this, &TFormInputText::AkcOkExecute);
    AkcCancel = new QAction(this);
    AkcCancel->setObjectName(QStringLiteral("AkcCancel"));
    AkcCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    AkcCancel->setShortcutContext(Qt::WindowShortcut);
    connect(AkcCancel, &QAction::triggered, this, &TFormInputText::AkcCancelExecute);
    addAction(AkcOk);
    addAction(AkcCancel);

    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(359 - 8 - 85 - 6 - 85, 188 - 8 - 29, 85, 29);
    btnOk->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, AkcOk, &QAction::trigger);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(359 - 8 - 85, 188 - 8 - 29, 85, 29);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);

    InstallFocusColoring(this);
    siLang_FormInputText = new TsiLang(this, ModuleDispacher ? ModuleDispacher->siLangDispatcher : nullptr);
    siLang_FormInputText->Table.LoadTsv(QStringLiteral("LblHeader.Caption\tPodaj opis\tEnter description\n"
                                                       "LblPass.Caption\tOpis\tDescription\n"
                                                       "AkcOk.Caption\tOK\tOK\n"
                                                       "AkcCancel.Caption\tAnuluj\tCancel\n"),
                                        QStringLiteral("frmInputText"));
    connect(siLang_FormInputText, &TsiLang::OnChangeLanguage, this, &TFormInputText::UpdateStrings);
    UpdateStrings(siLang_FormInputText->ActiveLanguage());

    if (InputText) {
        setWindowTitle(InputText->Caption);
        LblHeader->setText(InputText->Caption);
        LblPass->setText(InputText->Caption);
        edtInput->setMaxLength(InputText->MaxLength > 0 ? InputText->MaxLength : 32767);
        if (InputText->UpperCase)
            edtInput->setValidator(new TUpperCaseValidator(edtInput));
        edtInput->setText(InputText->Text);
    }

    // Centred on the desktop monitor.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TFormInputText::~TFormInputText()
{
    if (FormInputText == this)
        FormInputText = nullptr;
}

void TFormInputText::UpdateStrings(int Language)
{
    auto text = [&](const char *key) {
        return siLang_FormInputText->Table.GetTextOrDefault(QString::fromLatin1(key), Language);
    };
    // The caller's caption stays; only the window's own texts follow the language.
    if (!InputText) {
        LblHeader->setText(text("LblHeader.Caption"));
        LblPass->setText(text("LblPass.Caption"));
    }
    AkcOk->setText(text("AkcOk.Caption"));
    AkcCancel->setText(text("AkcCancel.Caption"));
    btnOk->setText(AkcOk->text());
    btnCancel->setText(AkcCancel->text());
}

void TFormInputText::AkcOkExecute()
{
    // A password is taken as typed.
    const bool secret = edtInput->echoMode() == QLineEdit::Password;
    const QString text = secret ? edtInput->text() : edtInput->text().trimmed();
    if (text.isEmpty()) {
        SafeSetFocus(edtInput);
        return;
    }
    if (InputText)
        InputText->Text = text;
    accept();
}

void TFormInputText::AkcCancelExecute() { reject(); }

bool TFormInputText::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == edtInput && Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter confirms; the character itself never reaches the edit.
            AkcOkExecute();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

bool ExecuteInputText(QWidget *Owner, TInputText &InputText)
{
    auto *form = new TFormInputText(Owner, &InputText);
    FormInputText = form;
    // The window frees itself when it closes.
    return form->exec() == QDialog::Accepted;
}

bool AskOwnerPasswordBox(QWidget *Owner, const QString &Caption, QString &Password)
{
    TInputText input;
    input.Caption = Caption;
    input.MaxLength = 255;
    auto *form = new TFormInputText(Owner, &input);
    form->edtInput->setEchoMode(QLineEdit::Password);
    FormInputText = form;
    // The window frees itself when it closes.
    if (form->exec() != QDialog::Accepted)
        return false;
    Password = input.Text;
    return true;
}
