#include "weighing/window/frmContainer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "weighing/sidewin/SideCommon.h"

TFormBoxEdit::TFormBoxEdit(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormBoxEdit"));
    setWindowTitle(strtxtCointainer);
    auto *g = new QGridLayout(this);
    LblCode = new QLabel(QStringLiteral("Kod"), this);
    LblName = new QLabel(QStringLiteral("Nazwa"), this);
    EdtCode = new QLineEdit(this);
    EdtCode->setObjectName(QStringLiteral("EdtCode"));
    EdtCode->setMaxLength(25);
    EdtName = new QLineEdit(this);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    EdtName->setMaxLength(255);
    g->addWidget(LblCode, 0, 0);
    g->addWidget(EdtCode, 0, 1);
    g->addWidget(LblName, 1, 0);
    g->addWidget(EdtName, 1, 1);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(BtnOk);
    row->addWidget(cancel);
    g->addLayout(row, 2, 0, 1, 2);
    connect(BtnOk, &QPushButton::clicked, this, [this] { AkcAddContainerExecute(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdtCode, &QLineEdit::returnPressed, this, [this] { SafeSetFocus(EdtName); });
    connect(EdtName, &QLineEdit::returnPressed, this, [this] { SafeSetFocus(BtnOk); });
    InstallFocusColoring(this);
}

TFormBoxEdit *TFormBoxEdit::CreateForContainer(QWidget *Owner, TWeightOpt *, const QString &Code, const QString &Name)
{
    auto *f = new TFormBoxEdit(Owner);
    f->EdtCode->setText(Code);
    f->EdtName->setText(Name);
    return f;
}

QString TFormBoxEdit::Code() const { return EdtCode->text().trimmed(); }
QString TFormBoxEdit::Name() const { return EdtName->text().trimmed(); }

void TFormBoxEdit::AkcAddContainerExecute()
{
    for (QLineEdit *e : {EdtCode, EdtName}) {
        if (e->text().trimmed().isEmpty()) {
            sidewin::Warn(FormatText(strtxtEmptyField, {(e == EdtCode ? LblCode : LblName)->text()}));
            SafeSetFocus(e);
            return;
        }
    }
    accept();
}

TFormBoxTakenRemove::TFormBoxTakenRemove(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormBoxTakenRemove"));
    setWindowTitle(strtxtCointainer);
    auto *lay = new QVBoxLayout(this);
    rbTaken = new QRadioButton(QStringLiteral("POBRANIE"), this);
    rbTaken->setObjectName(QStringLiteral("rbTaken"));
    rbRemove = new QRadioButton(QStringLiteral("ZWROT"), this);
    rbRemove->setObjectName(QStringLiteral("rbRemove"));
    rbRemove->setChecked(true);
    lay->addWidget(rbTaken);
    lay->addWidget(rbRemove);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(BtnOk);
    row->addWidget(cancel);
    lay->addLayout(row);
    connect(BtnOk, &QPushButton::clicked, this, [this] { AkcOkExecute(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(rbTaken, &QRadioButton::toggled, this, [this] { showChoice(); });
    showChoice();
}

void TFormBoxTakenRemove::showChoice()
{
    for (QRadioButton *b : {rbTaken, rbRemove}) {
        QFont f = b->font();
        f.setBold(b->isChecked());
        b->setFont(f);
    }
}

void TFormBoxTakenRemove::AkcOkExecute()
{
    m_taken = rbTaken->isChecked();
    accept();
}
