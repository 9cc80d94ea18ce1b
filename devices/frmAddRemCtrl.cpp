/*
 * Builds a small modal information window in code and runs it from ShowModalOnce, at most one at a
 * time through that call. Its texts come from a tab-separated table of Polish and English, which
 * UpdateStrings reads for the language it is given, once at construction and again on each
 * language change. The shared s_instance marks the window as open: ShowModalOnce sets it and the
 * destructor clears it.
 */
#include "devices/frmAddRemCtrl.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/ModuleDispacher.h"
#include "core/siLang.h"
#include "core/vykResources.h"

namespace {

// Polish, English.
const char *const kTexts =
    "FormAddRemCtrl\tZarządzanie pilotami przypisanymi do systemu\tManaging remote controls assigned to system\n"
    "LblInfo.Caption\tAby dodać nowego pilota do systemu lub zmienić dane istniejącego - wybierz właściwy kanał "
    "na pilocie\tTo add new remote control to system or change data of existing one - select proper channel on a "
    "remote\n"
    "BtnClose.Caption\tZamknij\tClose\n";

} // namespace

TFormAddRemCtrl *TFormAddRemCtrl::s_instance = nullptr;

TFormAddRemCtrl::TFormAddRemCtrl(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormAddRemCtrl"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    ImgRemote = new QLabel(this);
    ImgRemote->setObjectName(QStringLiteral("ImgRemote"));
    ImgRemote->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    ImgRemote->setAlignment(Qt::AlignTop);
    LblInfo = new QLabel(this);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setWordWrap(true);
    LblInfo->setMinimumWidth(320);
    row->addWidget(ImgRemote);
    row->addWidget(LblInfo, 1);
    layout->addLayout(row);
    BtnClose = new QPushButton(this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setDefault(true);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnClose);
    layout->addLayout(buttons);

    // The table must be loaded before UpdateStrings reads it. The signal reports only later
    // changes, so the first texts are set by a direct call.
    siLang_FormAddRemCtrl = new TsiLang(this, ModuleDispacher ? ModuleDispacher->siLangDispatcher : nullptr);
    siLang_FormAddRemCtrl->Table.LoadTsv(QString::fromUtf8(kTexts), QStringLiteral("frmAddRemCtrl"));
    connect(siLang_FormAddRemCtrl, &TsiLang::OnChangeLanguage, this, &TFormAddRemCtrl::UpdateStrings);
    UpdateStrings(siLang_FormAddRemCtrl->ActiveLanguage());
}

TFormAddRemCtrl::~TFormAddRemCtrl()
{
    // A form constructed directly never enters s_instance, so destroying it must not clear another
    // form's mark.
    if (s_instance == this)
        s_instance = nullptr;
}

void TFormAddRemCtrl::UpdateStrings(int language)
{
    auto text = [&](const char *key) {
        return siLang_FormAddRemCtrl->Table.GetTextOrDefault(QString::fromLatin1(key), language);
    };
    setWindowTitle(text("FormAddRemCtrl"));
    LblInfo->setText(text("LblInfo.Caption"));
    BtnClose->setText(text("BtnClose.Caption"));
}

int TFormAddRemCtrl::ShowModalOnce(QWidget *owner)
{
    // exec() runs its own event loop, so a second request can arrive while the window is open; it
    // gets Rejected at once and no second window.
    if (s_instance)
        return QDialog::Rejected;
    TFormAddRemCtrl form(owner);
    s_instance = &form;
    return form.exec();
}
