#pragma once
// Quillon's window: the templates named by the report catalogue ("reports.vyk"
// beside the program) and the operator's imported user templates, each opened in
// the template designer and saved back by the rules below.
//
// Command line (position matters): 1 "-PL", "-EN" or "-DE" in any letter case (any
// other text: the catalogue's language); 2 the language folder (its "Polish.tsv",
// "English.tsv" or "German.tsv" overrides the built-in texts); 3 a template folder
// which, when it exists, replaces the catalogue's, the user templates then being
// "Orvel/Vyk/printertpl" of the common application data folder. Without any
// parameter, or without a catalogue, the program ends without a window.
//
// Saving: a user template opened from the list is saved in place; a catalogue
// template, and any file opened with "Edytuj dowolny plik", is saved under a name
// the operator chooses (the catalogue does not change). Template files are ".vrt";
// a ".fr3" file is refused with a message.

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

#include "designer/uDesignerTexts.h"

class QAction;
class QActionGroup;
class QMenu;
class QPushButton;
class QTreeWidget;
class TDesignDocument;
class TFormDesigner;
class TReportsXml;

class TFormMainReportDesignerVyk : public QMainWindow
{
    Q_OBJECT
public:
    // Arguments: the command line without the program's name. ProgramFolder: where
    // the catalogue lies (the program's folder).
    TFormMainReportDesignerVyk(const QStringList &Arguments, const QString &ProgramFolder, QWidget *Parent = nullptr);
    ~TFormMainReportDesignerVyk() override;

    // The window's creation; false when the program ends without a window.
    bool FormCreate();

    TReportsXml *Catalogue() const { return m_catalogue.get(); }
    QString LanguageFolder() const { return m_languageFolder; }
    int Language() const { return m_texts.Language(); }
    const TDesignerTexts &Texts() const { return m_texts; }
    bool EditInPlace() const;

    void SetLanguage(int Language);
    // Opens the focused entry; false when none is focused or it did not load.
    bool actReportEditExecute();
    bool acCustomtReportEditExecute();
    // Opens a template in the designer; a template that cannot be loaded is told
    // with the engine's reason.
    bool EditTemplate(const QString &FileName);
    // The save rule of the designer.
    bool SaveReport(TDesignDocument &Document, bool AskName);

    // The file dialogs (tests answer them): the chosen file, empty when cancelled.
    std::function<QString(const QString &Title, const QString &Folder)> ChooseOpenFile;
    std::function<QString(const QString &Title, const QString &Suggested)> ChooseSaveFile;
    // Messages to the operator.
    std::function<void(const QString &Text)> Tell;

    QTreeWidget *vstReports = nullptr;
    QAction *actReportEdit = nullptr;
    QAction *acCustomtReportEdit = nullptr;
    QAction *actClose = nullptr;
    QAction *actLangPL = nullptr;
    QAction *actLangEN = nullptr;
    QAction *actLangDE = nullptr;

private:
    void ApplyTexts();
    void FillList();
    // A ".fr3" file is told and refused.
    bool RefusedForm(const QString &FileName);

    QStringList m_args;
    QString m_programFolder;
    QString m_languageFolder;
    std::unique_ptr<TReportsXml> m_catalogue;
    TDesignerTexts m_texts;
    QMenu *m_program = nullptr;
    QMenu *m_languages = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_custom = nullptr;
    QActionGroup *m_langGroup = nullptr;
    bool m_editingCustom = false; // the template came from "Edytuj dowolny plik"
};
