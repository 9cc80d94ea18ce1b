#pragma once
// The settings window over a station's settings file, as the main window opens
// it: the store loaded from the file, the station options loaded from the
// store, the window over both. OK's question, the event-log entry and the end
// of the window are caught for the test.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/vykConfig.h"
#include "options/frmOptions.h"
#include "shell/vykWeightClasses.h"

namespace vyktest {

QByteArray ReadFile(const QString &path);
// The lines of b that a has not, for a readable failure.
std::string LinesNotIn(const QByteArray &a, const QByteArray &b);

// One rule of the pages: after the steps, the named controls are enabled or not.
struct TRuleCase
{
    const char *Name;
    std::vector<std::pair<const char *, int>> Steps; // check box or radio button: 0/1; combo box: the entry
    std::vector<std::pair<const char *, bool>> Enabled;
};
// Runs the cases in order on the window, each on the state the ones before left.
void CheckRules(QWidget *Form, const std::vector<TRuleCase> &Cases);

} // namespace vyktest

class OptionsWindow : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The store and options as the station loads them at start, then the window over them.
    TFormOptions *Open(const QByteArray &contents = QByteArray());
    // Opens, presses OK and expects the window closed with Accepted.
    void SaveUnchanged();
    // Presses OK on the open window; true when it closed with Accepted.
    bool PressOK();
    // The settings file as it stands, in a store of its own.
    std::unique_ptr<TConfig> Saved() const;
    // The page's child of that name (asserting it exists).
    template <typename T> T *Child(const QString &name) const
    {
        T *w = form ? form->findChild<T *>(name) : nullptr;
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    QTemporaryDir dir;
    QString file;
    std::unique_ptr<TConfig> config;
    std::unique_ptr<TWeightOpt> options;
    QPointer<TFormOptions> form;
    bool answerYes = true;
    int result = -1;
    QStringList logged;
};
