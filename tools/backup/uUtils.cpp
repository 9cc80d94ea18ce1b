#include "tools/backup/uUtils.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "tools/backup/uResources.h"

namespace {

int Box(QMessageBox::Icon Icon, const QString &Text, const QString &Caption, bool SystemModal, bool YesNo)
{
    QMessageBox box(Icon, Caption, Text, QMessageBox::NoButton, QApplication::activeWindow());
    if (YesNo) {
        box.addButton(QMessageBox::Yes)->setText(Res("Yes"));
        box.addButton(QMessageBox::No)->setText(Res("No"));
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.addButton(QMessageBox::Ok)->setText(Res("OK"));
    }
    if (SystemModal) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    return box.exec();
}

QString Title()
{
    return QApplication::applicationName();
}

} // namespace

void ShowWarningBox(const QString &Text, const QString &Caption, bool SystemModal)
{
    Box(QMessageBox::Warning, Text, Caption, SystemModal, false);
}

void ShowInfoBox(const QString &Text, const QString &Caption, bool SystemModal)
{
    Box(QMessageBox::Information, Text, Caption, SystemModal, false);
}

void ShowErrorBox(const QString &Text, bool SystemModal)
{
    Box(QMessageBox::Critical, Text, Title(), SystemModal, false);
}

void ShowPlainBox(const QString &Text)
{
    Box(QMessageBox::NoIcon, Text, Title(), false, false);
}

bool AskYes(const QString &Text, bool SystemModal)
{
    return Box(QMessageBox::Question, Text, Title(), SystemModal, true) == QMessageBox::Yes;
}

bool AskNo(const QString &Text, bool SystemModal)
{
    return Box(QMessageBox::Warning, Text, Title(), SystemModal, true) == QMessageBox::No;
}
