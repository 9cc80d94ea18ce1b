/*
 * Flushes the text to standard error before opening the message box, which blocks until the user
 * closes it.
 */
#include "core/widgets/StartUsage.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

void TellStartUsage(const QString &Text)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QApplication::applicationName()), qPrintable(Text));
    std::fflush(stderr);
    QMessageBox::information(nullptr, QApplication::applicationName(), Text);
}
