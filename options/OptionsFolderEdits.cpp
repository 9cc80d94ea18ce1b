// The folder buttons beside the settings window's folder edits (part of
// TOptionsPageActions).
#include "options/OptionsPageActions.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

#include "options/frmOptions.h"

QStringList TOptionsPageActions::FolderEditNames()
{
    return {QStringLiteral("DirEdtExport"), QStringLiteral("edtDirExportDaily"), QStringLiteral("dirEdtReceiptPdfFolder"),
            QStringLiteral("DirEdtVideo"), QStringLiteral("edtDirKPOExportPath"), QStringLiteral("edtBackupFolder"),
            QStringLiteral("edtGrainLogPath")};
}

void TOptionsPageActions::BuildFolderButtons()
{
    ChooseFolder = [this](const QString &title, const QString &start) {
        return QFileDialog::getExistingDirectory(&m_form, title, start);
    };
    for (const QString &name : FolderEditNames()) {
        auto *edit = m_form.findChild<QLineEdit *>(name);
        QWidget *parent = edit ? edit->parentWidget() : nullptr;
        if (!parent || !parent->layout())
            continue;
        // The edit and its button share the edit's place in the layout.
        auto *row = new QWidget(parent);
        row->setObjectName(name + QStringLiteral("Row"));
        auto *l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        auto *button = new QToolButton(row);
        button->setObjectName(name + QStringLiteral("Button"));
        button->setText(QStringLiteral("..."));
        QLayoutItem *old = parent->layout()->replaceWidget(edit, row, Qt::FindChildrenRecursively);
        if (!old) {
            delete row;
            continue;
        }
        delete old;
        l->addWidget(edit, 1);
        l->addWidget(button);
        button->setEnabled(edit->isEnabled());
        edit->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, edit] { ChooseFolderFor(edit); });
    }
}

bool TOptionsPageActions::eventFilter(QObject *Watched, QEvent *Event)
{
    // A folder button is usable exactly when its edit is.
    if (Event->type() == QEvent::EnabledChange)
        if (auto *edit = qobject_cast<QLineEdit *>(Watched))
            if (auto *button = m_form.findChild<QToolButton *>(edit->objectName() + QStringLiteral("Button")))
                button->setEnabled(edit->isEnabled());
    return QObject::eventFilter(Watched, Event);
}

void TOptionsPageActions::ChooseFolderFor(QLineEdit *Edit)
{
    if (!Edit || !ChooseFolder)
        return;
    const QString chosen = ChooseFolder(QString(), Edit->text().trimmed());
    if (chosen.isEmpty())
        return;
    if (!QFileInfo(chosen).isDir()) {
        Tell(true, Text("FolderRefused"));
        return;
    }
    Edit->setText(chosen);
}
