#pragma once
// The windows VykScreens renders. Each area of the station lists its own in a
// screens_<area>.cpp file here:
//     static const TScreenAdd add{{"FormName", [](QWidget *main) { return new TFormName(main); }}, ...};
// Main is the logged-in main window (a TFormMainVyk).
//
// The same list is checked by tests/tools/screens: no two visible sibling widgets
// of a window overlap, no column header is cut, no control lies under another
// widget or is cut by its holder, no caption of the Polish sample station is
// English, and every visible, enabled button, action and menu entry is connected.
// A window added here is checked from then on.
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TFormConst;
class TFormMainVyk;
class TFormRes;

using TMake = std::function<QWidget *(QWidget *Main)>;
struct TScreen
{
    const char *Name;
    TMake Make;
};

// Every listed window, in the order the files added them.
std::vector<TScreen> &ScreenList();

// The station's program folder, whose shipped files (templates, the designer's
// catalogue) some windows open: VykScreens' own folder, or the folder a program
// run from elsewhere (the window checks) sets here.
QString &ScreenProgramFolderOverride();
QString ScreenProgramFolder();

struct TScreenAdd
{
    TScreenAdd(std::initializer_list<TScreen> Screens)
    {
        for (const TScreen &s : Screens)
            ScreenList().push_back(s);
    }
};

// The sample station the windows are made over: in a temporary folder its settings
// file and its local database (the station schema, an administrator with a
// password), the texts, every subsystem registered by the program's own assembly
// (AssembleStation), and the logged-in main window (1280 x 800). One at a time.
class TScreenStation
{
public:
    TScreenStation();
    ~TScreenStation();
    // False when the station could not be made (the reason went to standard error).
    bool Ok() const { return m_main != nullptr; }
    TFormMainVyk *Main() const { return m_main.get(); }
    // The screen's window made, shown and laid out; null when it could not be made.
    QWidget *Show(const TScreen &Screen);
    // Hides and frees a window Show gave (the main window stays).
    void Dispose(QWidget *Window);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TFormConst> m_const;
    std::unique_ptr<TFormRes> m_res;
    std::unique_ptr<TFormMainVyk> m_main;
};
