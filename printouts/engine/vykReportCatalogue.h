#pragma once
// The station's list of report templates, shared with the template designer.
//
// Two sources make the list. The catalogue "reports.vyk" is an XML file whose
// root holds LANGUAGE (the designer's language when its command line names
// none: 1 Polish, 2 English, 3 German), PROGRAM_NAME ("Vyk" exactly enables the
// user templates) and REPORTS, one child per template with ID, NAME and FILE
// (the template's file name in the template folder). Only direct children are
// looked up; anything else is ignored.
//
// User templates are the custom ticket templates the operator imported: a
// template file (TemplateExtension()) and beside it a description file of the
// same base name with the extension ".tinf": text in the station's ANSI code
// page, no byte-order mark, whose first line is the template's display name.

#include <QDomDocument>
#include <QString>

#include <memory>
#include <vector>

namespace vykreport {

// ".tinf"
QString DescriptionExtension();
// The description file beside a template: its base name with ".tinf".
QString TemplateDescriptionFile(const QString &TemplateFile);
// The first line of a description file (without its line break); false when the
// file cannot be read. An empty file gives an empty line.
bool ReadTemplateDescription(const QString &DescriptionFile, QString &FirstLine);
// Writes Description as the file's only line, ended by CR LF, in the ANSI code
// page; false when the file could not be written whole.
bool WriteTemplateDescription(const QString &DescriptionFile, const QString &Description);

} // namespace vykreport

// One entry of the designer's list (not a template's printed item, vykreport::TReportItem).
struct TReportItem
{
    QString Id;       // the catalogue's ID, trimmed; empty for a user template
    QString Name;     // the display name
    QString FileName; // full path of the template
    // The file name without its folder.
    QString GetFileTitle() const;
};

class TReportsXml
{
public:
    // Opens the catalogue; a file that cannot be read or is not well-formed XML
    // leaves Opened() false and the reason in Error() (the list is then empty).
    explicit TReportsXml(const QString &CatalogueFile);
    // Writes a changed catalogue back to its file.
    ~TReportsXml();
    TReportsXml(const TReportsXml &) = delete;
    TReportsXml &operator=(const TReportsXml &) = delete;

    bool Opened() const { return m_opened; }
    QString Error() const { return m_error; }

    QString CatalogueFile;
    // The catalogue's templates: "printer" in the program folder, no trailing slash.
    QString TemplateFolder;
    // The user templates, with a trailing slash.
    QString UserTemplateFolder;
    int Language = 1;
    QString ProgramName;
    bool EditInPlace = false;

    // Built on the first call: the catalogue's entries sorted by their numeric ID,
    // then (for PROGRAM_NAME "Vyk") the user templates in folder order. A user
    // description file that cannot be read ends the build with an empty list and
    // the reason in Error().
    const std::vector<TReportItem> &GetReportList();
    // Stores the number and writes it into an existing LANGUAGE element (a missing
    // one is not created); the file changes when the catalogue is closed.
    void SetLanguage(int Language);
    // Writes the catalogue now when it changed; false when that failed.
    bool Close();

private:
    QDomDocument m_document;
    std::vector<TReportItem> m_items;
    bool m_opened = false;
    bool m_changed = false;
    QString m_error;
};
