/*
 * Asks for the column separator and the skipping of the first line, and writes both into the
 * caller's TImportExportSettings when OK is pressed. Until then the settings are untouched, so a
 * cancelled dialog leaves them as they were. The settings are borrowed through a pointer, which
 * must stay valid while the dialog is open.
 */
#include "exchange/frmSeparCvs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "exchange/cImportExport.h"

TFormSeparCvs *FormSeparCvs = nullptr;

TFormSeparCvs::TFormSeparCvs(QWidget *Owner, TImportExportSettings *Settings) : QDialog(Owner), m_settings(Settings)
{
    setObjectName(QStringLiteral("FormSeparCvs"));
    setWindowTitle(QStringLiteral("Opcje importu"));
    FormSeparCvs = this;

    auto *header = new QLabel(QStringLiteral("Opcje importu danych"), this);
    header->setObjectName(QStringLiteral("LblInfoForm"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);

    auto *group = new QGroupBox(QStringLiteral(" Separator kolumn"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    RBtnSepar1 = new QRadioButton(QStringLiteral("przecinek"), group);
    RBtnSepar1->setObjectName(QStringLiteral("RBtnSepar1"));
    RBtnSepar2 = new QRadioButton(QStringLiteral("średnik"), group);
    RBtnSepar2->setObjectName(QStringLiteral("RBtnSepar2"));
    // The choice starts on the comma each time; the separator held in the settings is not read
    // here, unlike the flag for the first line.
    RBtnSepar1->setChecked(true);
    auto *gl = new QVBoxLayout(group);
    gl->addWidget(RBtnSepar1);
    gl->addWidget(RBtnSepar2);

    chbSkipFirstLine = new QCheckBox(QStringLiteral("Pomiń pierwszą linię w pliku"), this);
    chbSkipFirstLine->setObjectName(QStringLiteral("chbSkipFirstLine"));
    // Without settings the box starts unchecked.
    chbSkipFirstLine->setChecked(Settings && Settings->SkipFirstLine);

    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &TFormSeparCvs::BtnOkClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(group);
    layout->addWidget(chbSkipFirstLine);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(300);
    RBtnSepar1->setFocus();
}

TFormSeparCvs::~TFormSeparCvs()
{
    // Only the window the global names may clear it, so a newer one stays registered.
    if (FormSeparCvs == this)
        FormSeparCvs = nullptr;
}

void TFormSeparCvs::BtnOkClick()
{
    // Settings may be null; OK then still accepts the dialog but stores nothing.
    if (m_settings) {
        // The two buttons sit in one group and exclude each other, so testing the first is enough:
        // not a comma means a semicolon.
        m_settings->Separator = RBtnSepar1->isChecked() ? QLatin1Char(',') : QLatin1Char(';');
        m_settings->SkipFirstLine = chbSkipFirstLine->isChecked();
    }
    accept();
}
