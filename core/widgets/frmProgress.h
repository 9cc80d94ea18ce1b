#pragma once
// The shared progress window: tells the operator that a long operation runs
// (imports, exports, calculations, synchronisation, device control) and can show
// a progress bar. The operator cannot close it; only CloseProgress does.

#include <QDialog>

class QLabel;
class QProgressBar;
class TsiLang;

class TFormProgress : public QDialog
{
    Q_OBJECT
public:
    TFormProgress(QWidget *Owner, const QString &InfoText);
    ~TFormProgress() override;

    // Minimum 0, maximum Value, position 0.
    void SetMax(int Value);
    // Sets the position and lets the window repaint during a loop on the main
    // thread (operator input waits until the loop is over).
    void SetPosition(int Value);
    // Allows closing and closes (and so frees) the window.
    void CloseProgress();
    // Texts of the window's own design in the given interface language.
    void UpdateStrings(int Language);

    QLabel *LblInfoForm = nullptr;
    QProgressBar *ProgressBar = nullptr;
    bool CanCloseNow = false;
    TsiLang *siLang_FormProgress = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    bool m_infoFromCaller = false;
};

// The one shared progress window; empty while none exists.
extern TFormProgress *FormProgress;

// The calling order of every caller: when no progress window exists, one is
// created with the text, stored in FormProgress and shown (not modally), then
// the pending messages are processed; an existing window is reused. Returns it.
TFormProgress *OpenProgressWindow(QWidget *Owner, const QString &InfoText);
// Closes the shared window when there is one and processes the messages again.
void CloseProgressWindow();
