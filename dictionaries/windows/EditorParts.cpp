/*
 * Builds the top strip and the bottom button row of the record editors. Both functions return
 * plain pointers to widgets that Qt's parent ownership deletes with the owner, so callers must not
 * delete them.
 */
#include "dictionaries/windows/EditorParts.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// The strip is not put into any layout of Owner, and the caption has no text yet; both are left to
// the caller.
TEditorCaption BuildEditorCaption(QWidget *Owner)
{
    TEditorCaption c;
    c.Strip = new QFrame(Owner);
    c.Strip->setObjectName(QStringLiteral("pnlCaption"));
    c.Strip->setFixedHeight(54);
    // Without this a plain child frame would not paint the white window colour set below.
    c.Strip->setAutoFillBackground(true);
    QPalette hp = c.Strip->palette();
    hp.setColor(QPalette::Window, Qt::white);
    c.Strip->setPalette(hp);
    c.Strip->setFrameShape(QFrame::StyledPanel);
    auto *hl = new QHBoxLayout(c.Strip);
    c.ImgAdd = new QLabel(c.Strip);
    c.ImgAdd->setPixmap(Owner->style()->standardIcon(QStyle::SP_FileDialogNewFolder).pixmap(32, 32));
    c.ImgEdit = new QLabel(c.Strip);
    c.ImgEdit->setPixmap(Owner->style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    c.ImgEdit->hide();
    c.Caption = new QLabel(c.Strip);
    QFont f = c.Caption->font();
    f.setBold(true);
    c.Caption->setFont(f);
    c.Caption->setObjectName(QStringLiteral("LblInfoForm"));
    hl->addWidget(c.ImgAdd);
    hl->addWidget(c.ImgEdit);
    hl->addSpacing(40);
    hl->addWidget(c.Caption, 1);
    return c;
}

TEditorButtons AddEditorButtons(QDialog *Owner, QVBoxLayout *Layout)
{
    auto *bottom = new QFrame(Owner);
    bottom->setFrameShape(QFrame::HLine);
    Layout->addWidget(bottom);
    // Made without a parent; addLayout() at the end hands it to the editor's layout.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch(1);
    TEditorButtons b;
    b.Ok = new QPushButton(QStringLiteral("Ok"), Owner);
    b.Ok->setObjectName(QStringLiteral("BtnOK"));
    b.Ok->setFixedSize(75, 25);
    b.Ok->setAutoDefault(true);
    b.Cancel = new QPushButton(QStringLiteral("Anuluj"), Owner);
    b.Cancel->setObjectName(QStringLiteral("BtnCancel"));
    b.Cancel->setFixedSize(75, 25);
    // Cancel cannot become the default button by taking the focus, so Enter is left to OK.
    b.Cancel->setAutoDefault(false);
    buttons->addWidget(b.Ok);
    buttons->addWidget(b.Cancel);
    Layout->addLayout(buttons);
    // Only Cancel is wired here. The caller connects OK, so it can check and store before
    // accepting.
    QObject::connect(b.Cancel, &QPushButton::clicked, Owner, &QDialog::reject);
    return b;
}
