#include "designer/uDesignerTexts.h"

#include <QDir>
#include <QFile>

#include "core/vykLanguageTexts.h"

namespace {

const TLanguageText Texts[] = {
    // The program's window.
    {"FormMainReportDesignerVyk", "Quillon", "Quillon", "Quillon"},
    {"actReportEdit", "Edytuj wybrany raport", "Edit selected report", "Vorlage bearbeiten "},
    {"acCustomtReportEdit", "Edytuj dowolny plik", "Edit custom report", "Vorlage laden"},
    {"actClose", "Zamknij program", "Close program", "Programm beenden"},
    {"mnuProgram", "Program", "Application", "Programm"},
    {"mnuLanguage", "Wybierz język", "Select language", "Sprache"},
    {"OpenDialog", "Wybierz plik raportu...", "Select report file...", "Wählen Sie Report-Datei ..."},
    {"SaveDialog", "Zapisz raport...", "Save report...", "Speichern Sie den Bericht..."},
    {"colId", "ID", "ID", "ID"},
    {"colReport", "Raport", "Report", "Druckvorlage"},
    {"colFile", "Nazwa pliku", "Filename", "Dateinamen"},
    {"msgFr3Refused", "Szablony programu FastReport (.fr3) nie są obsługiwane. Wybierz szablon .vrt.",
     "FastReport templates (.fr3) cannot be read. Choose a .vrt template.",
     "FastReport-Vorlagen (.fr3) können nicht gelesen werden. Wählen Sie eine .vrt-Vorlage."},
    {"msgLoadFailed", "Nie można otworzyć szablonu %1:\n%2", "The template %1 cannot be opened:\n%2",
     "Die Vorlage %1 kann nicht geöffnet werden:\n%2"},
    {"msgSaveFailed", "Nie można zapisać szablonu %1:\n%2\nPlik na dysku pozostał bez zmian.",
     "The template %1 cannot be saved:\n%2\nThe file on disk is unchanged.",
     "Die Vorlage %1 kann nicht gespeichert werden:\n%2\nDie Datei auf dem Datenträger bleibt unverändert."},
    {"msgAskSave", "Szablon został zmieniony. Zapisać zmiany?", "The template has changed. Save the changes?",
     "Die Vorlage wurde geändert. Änderungen speichern?"},
    // The designer window.
    {"FormDesigner", "Projektant szablonu - %1", "Template designer - %1", "Vorlagen-Designer - %1"},
    {"actSave", "Zapisz", "Save", "Speichern"},
    {"actSaveAs", "Zapisz jako...", "Save as...", "Speichern unter..."},
    {"actUndo", "Cofnij", "Undo", "Rückgängig"},
    {"actRedo", "Ponów", "Redo", "Wiederholen"},
    {"actPreview", "Podgląd", "Preview", "Vorschau"},
    {"actAddBand", "Dodaj pasmo", "Add band", "Band hinzufügen"},
    {"actAddText", "Tekst", "Text", "Text"},
    {"actAddLine", "Linia", "Line", "Linie"},
    {"actAddRect", "Prostokąt", "Rectangle", "Rechteck"},
    {"actAddPicture", "Obraz", "Picture", "Bild"},
    {"actAddBarcode", "Kod kreskowy", "Barcode", "Strichcode"},
    {"actDelete", "Usuń", "Delete", "Löschen"},
    {"actZoomIn", "Powiększ", "Zoom in", "Vergrößern"},
    {"actZoomOut", "Pomniejsz", "Zoom out", "Verkleinern"},
    {"actCloseDesigner", "Zamknij", "Close", "Schließen"},
    {"typeSubreport", "Podraport", "Subreport", "Unterbericht"},
    {"kindTitle", "Tytuł raportu", "Report title", "Berichtstitel"},
    {"kindPageHeader", "Nagłówek strony", "Page header", "Seitenkopf"},
    {"kindHeader", "Nagłówek danych", "Header", "Kopfbereich"},
    {"kindMasterData", "Dane główne", "Master data", "Hauptdaten"},
    {"kindDetailData", "Dane szczegółowe", "Detail data", "Detaildaten"},
    {"kindGroupHeader", "Nagłówek grupy", "Group header", "Gruppenkopf"},
    {"kindGroupFooter", "Stopka grupy", "Group footer", "Gruppenfuß"},
    {"kindFooter", "Stopka danych", "Footer", "Fußbereich"},
    {"kindPageFooter", "Stopka strony", "Page footer", "Seitenfuß"},
    {"kindSummary", "Podsumowanie", "Summary", "Zusammenfassung"},
    {"kindChild", "Pasmo podrzędne", "Child", "Unterband"},
    {"kindData", "Dane", "Data", "Daten"},
    {"propName", "Nazwa", "Name", "Name"},
    {"propPaper", "Papier", "Paper", "Papier"},
    {"paperCustom", "Własny", "Custom", "Benutzerdefiniert"},
    {"paperOther", "Inny (%1)", "Other (%1)", "Anderes (%1)"},
    {"propWidth", "Szerokość", "Width", "Breite"},
    {"propHeight", "Wysokość", "Height", "Höhe"},
    {"propOrientation", "Orientacja", "Orientation", "Ausrichtung"},
    {"orientPortrait", "Pionowa", "Portrait", "Hochformat"},
    {"orientLandscape", "Pozioma", "Landscape", "Querformat"},
    {"propMarginLeft", "Margines lewy", "Left margin", "Rand links"},
    {"propMarginTop", "Margines górny", "Top margin", "Rand oben"},
    {"propMarginRight", "Margines prawy", "Right margin", "Rand rechts"},
    {"propMarginBottom", "Margines dolny", "Bottom margin", "Rand unten"},
    {"propKind", "Rodzaj", "Kind", "Art"},
    {"propDataset", "Zbiór danych", "Dataset", "Datenmenge"},
    {"propRows", "Liczba wierszy", "Rows", "Zeilen"},
    {"propStretch", "Rozciąganie", "Stretch", "Dehnen"},
    {"propVisible", "Widoczny", "Visible", "Sichtbar"},
    {"propCondition", "Warunek grupy", "Group condition", "Gruppenbedingung"},
    {"propFilter", "Powiązanie", "Link", "Verknüpfung"},
    {"propType", "Typ", "Type", "Typ"},
    {"propLeft", "Od lewej", "Left", "Links"},
    {"propTop", "Od góry", "Top", "Oben"},
    {"propText", "Tekst", "Text", "Text"},
    {"propInsertField", "Wstaw pole...", "Insert field...", "Feld einfügen..."},
    {"propFont", "Czcionka", "Font", "Schrift"},
    {"propFontSize", "Rozmiar czcionki", "Font size", "Schriftgröße"},
    {"propBold", "Pogrubienie", "Bold", "Fett"},
    {"propItalic", "Kursywa", "Italic", "Kursiv"},
    {"propAlign", "Wyrównanie", "Alignment", "Ausrichtung"},
    {"alignLeft", "Do lewej", "Left", "Links"},
    {"alignCenter", "Do środka", "Center", "Zentriert"},
    {"alignRight", "Do prawej", "Right", "Rechts"},
    {"propVAlign", "W pionie", "Vertical", "Vertikal"},
    {"valignTop", "Do góry", "Top", "Oben"},
    {"valignCenter", "Do środka", "Middle", "Mitte"},
    {"valignBottom", "Do dołu", "Bottom", "Unten"},
    {"propWrap", "Zawijanie wierszy", "Word wrap", "Zeilenumbruch"},
    {"propFrame", "Ramka", "Frame", "Rahmen"},
    {"propLineWidth", "Grubość linii", "Line width", "Linienstärke"},
    {"propFormat", "Format liczby", "Number format", "Zahlenformat"},
    {"propPicture", "Plik obrazu", "Picture file", "Bilddatei"},
    {"propBarcode", "Rodzaj kodu", "Barcode type", "Strichcodetyp"},
    {"propRotation", "Obrót", "Rotation", "Drehung"},
    {"propMatrixStyle", "Druk igłowy", "Dot-matrix print", "Nadeldruck"},
    {"propSubreportPage", "Strona podraportu", "Subreport page", "Unterberichtsseite"},
    {"propPrintOnParent", "Na stronie nadrzędnej", "Print on parent", "Auf übergeordneter Seite"},
    {"unitMm", "Jednostki: mm", "Units: mm", "Einheiten: mm"},
    {"unitChars", "Jednostki: znaki i wiersze", "Units: characters and lines", "Einheiten: Zeichen und Zeilen"},
    {"strPictureFilter", "Obrazy (*.png *.jpg *.jpeg *.bmp)", "Pictures (*.png *.jpg *.jpeg *.bmp)",
     "Bilder (*.png *.jpg *.jpeg *.bmp)"},
    {"strPictureDialog", "Wybierz obraz", "Choose a picture", "Bild wählen"},
    {"strNoSelection", "Nic nie zaznaczono", "Nothing selected", "Nichts ausgewählt"},
};

} // namespace

QString TDesignerTexts::OverrideFileName(int Language)
{
    switch (Language) {
    case 2:
        return QStringLiteral("English.tsv");
    case 3:
        return QStringLiteral("German.tsv");
    default:
        return QStringLiteral("Polish.tsv");
    }
}

void TDesignerTexts::SetLanguage(int Language, const QString &LanguageFolder)
{
    m_language = Language >= 1 && Language <= 3 ? Language : 1;
    m_override.clear();
    if (LanguageFolder.isEmpty())
        return;
    QFile f(QDir(LanguageFolder).filePath(OverrideFileName(m_language)));
    if (!f.open(QIODevice::ReadOnly))
        return; // the built-in texts stay
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        QString l = line;
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        const int tab = l.indexOf(QLatin1Char('\t'));
        if (l.startsWith(QLatin1Char('#')) || tab <= 0)
            continue;
        m_override.insert(l.left(tab), l.mid(tab + 1).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    }
}

QString TDesignerTexts::Text(const char *Key) const
{
    const QString key = QString::fromLatin1(Key);
    if (auto it = m_override.constFind(key); it != m_override.constEnd())
        return it.value();
    if (const TLanguageText *t = FindLanguageText(Texts, Key))
        return LanguageText(*t, m_language, 1);
    return key;
}

using vykreport::TBandKind;
using vykreport::TObjectKind;

const std::vector<TBandKind> &DesignerBandKinds()
{
    static const std::vector<TBandKind> kinds = {
        TBandKind::Title,       TBandKind::PageHeader, TBandKind::Header,      TBandKind::MasterData,
        TBandKind::DetailData,  TBandKind::Data,       TBandKind::GroupHeader, TBandKind::GroupFooter,
        TBandKind::Footer,      TBandKind::Summary,    TBandKind::Child,       TBandKind::PageFooter};
    return kinds;
}

QString BandKindText(const TDesignerTexts &Texts, TBandKind Kind)
{
    switch (Kind) {
    case TBandKind::Title:
        return Texts.Text("kindTitle");
    case TBandKind::PageHeader:
        return Texts.Text("kindPageHeader");
    case TBandKind::Header:
        return Texts.Text("kindHeader");
    case TBandKind::MasterData:
        return Texts.Text("kindMasterData");
    case TBandKind::DetailData:
        return Texts.Text("kindDetailData");
    case TBandKind::GroupHeader:
        return Texts.Text("kindGroupHeader");
    case TBandKind::GroupFooter:
        return Texts.Text("kindGroupFooter");
    case TBandKind::Footer:
        return Texts.Text("kindFooter");
    case TBandKind::PageFooter:
        return Texts.Text("kindPageFooter");
    case TBandKind::Summary:
        return Texts.Text("kindSummary");
    case TBandKind::Child:
        return Texts.Text("kindChild");
    case TBandKind::Data:
        return Texts.Text("kindData");
    }
    return QString();
}

QString ItemKindText(const TDesignerTexts &Texts, TObjectKind Kind)
{
    switch (Kind) {
    case TObjectKind::Line:
        return Texts.Text("actAddLine");
    case TObjectKind::Rect:
        return Texts.Text("actAddRect");
    case TObjectKind::Picture:
        return Texts.Text("actAddPicture");
    case TObjectKind::Barcode:
        return Texts.Text("actAddBarcode");
    case TObjectKind::Subreport:
        return Texts.Text("typeSubreport");
    default:
        return Texts.Text("actAddText");
    }
}
