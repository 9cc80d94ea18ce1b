#include "tools/backup/uResources.h"

#include <cstring>

namespace {

int gLanguage = PelorusLanguage::English;

struct TText
{
    const char *Key;
    const char *Texts[4]; // English, Polish, German, Romanian
};

// clang-format off
const TText kTexts[] = {
    // Messages.
    {"strtxt0001_", {"Cannot create directory!", "Nie można stworzyć folderu o podanej ścieżce!",
                     "Unter dem angegebenen Pfad kann man keinen Ordner erstellen!", "Nu pot crea directorul!"}},
    {"strtxt0002_", {"You don't have administrator privileges", "Nie posiadasz uprawnień administratora",
                     "Sie haben keine Admin-Berechtigungen", "Nu aveți drepturi de acces ca administrator"}},
    {"strtxt0003_", {"The operation has not finished. Do you really want to exit the program?",
                     "Operacja nie została zakończona, czy chcesz zamknąć program?",
                     "Der Vorgang wurde nicht beendet, möchten Sie trotzdem das Programm schließen?",
                     "Operație eșuată. Doriți să părăsiți aplicația?"}},
    {"strtxt0004_", {"Please wait, creating backup files in progress.",
                     "Proszę czekać, tworzenie kopii zapasowej ustawień.",
                     "Bitte warten während die Erstellung der Sicherungskopie von Einstellungen abgeschlossen wird.",
                     "Așteptați. Se generează copie de siguranță"}},
    {"strtxt0005_", {"Please wait, restoring backup files in progress.", "Proszę czekać, przywracanie kopii w toku.",
                     "Bitte warten bis die Wiederherstellung abgeschlossen ist.", "Așteptați, restaurare în progres"}},
    {"strtxt0006_", {"Specify the folder in which the backup will be saved.",
                     "Wskaż ścieżkę do folderu, w którym zapisana ma być kopia zapasowa.",
                     "Pfad für Ordner angeben, in dem eine Sicherungskopie gespeichert werden soll",
                     "Selectați directorul în care salvați copia de siguranță"}},
    {"strtxt0009_", {"Please select the folder where you want to be saved backup.",
                     "Podaj ścieżkę do folderu, w któym ma być zapisana kopia zapasowa.",
                     "Pfad für Ordner angeben, in dem eine Sicherungskopie gespeichert werden soll",
                     "Selectați directorul în care salvați copia de siguranță"}},
    {"strtxt00010_", {"Configuration file for weighing program not found!",
                      "Nie znaleziono pliku konfiguracyjnego programu!",
                      "Konfigurationsdatei des Programms wurde nicht gefunden!",
                      "Fișier configurare aplicație cântărire inexistent!"}},
    {"strtxt00012_", {"Saving backup failed, incorrect path to the folder, or lack of access.",
                      "Zapisywanie kopii zapasowej nie powiodło się, błędna ścieżka do folderu, lub brak dostępu.",
                      "Fehler bei der Speicheung von Sicherungskopie, entweder falscher Pfad ausgewählt, oder die Zugang wurde verweigert.",
                      "Salvare eșuată, cale director incorectă, sau lipsă drepturi acces."}},
    {"strtxt00013_", {".bak file damaged, or lack of access to the location",
                      ".bak jest uszkodzony lub brak dostępu do lokalizacji",
                      ".bak ist zerstört oder kein Zugang zu dem Ordner",
                      "Fișier .bak deteriorată, sau lipsă drepturi acces"}},
    {"strtxt00014_", {": the program file was not found in its default folder.",
                      ": nie odnaleziono pliku programu w jego domyślnym folderze.",
                      ": die Programmdatei wurde nicht im Standard-Ordner gefunden.",
                      ": fișierul programului nu a fost găsit în directorul implicit."}},
    {"strtxt00016_", {"Do you want to create a backup of the settings and the local database?",
                      "Czy chcesz stworzyć kopię zapasową ustawień i lokalnej bazy danych?",
                      "Wollen Sie eine Datensicherung der Einstellungen uder der lokalen Datenbank erstellen?",
                      "Doriți să creați copie de siguranță în baza de date locală?"}},
    {"strtxt00017_", {"configuration and local database", "ustawień i lokalnej bazy danych programu",
                      "Sicherungsdateien der Einstellungen und der lokalen Datenbanken",
                      "configurare și baza de date locală"}},
    {"strtxt00025_", {"Please specify the path to the program file", "Podaj ścieżkę do pliku programu",
                      "Pfad für die Programmdatei angeben", "Specificați calea către fișierul programului"}},
    {"strtxt00026_", {"Path to file: ", "Ścieżka do pliku: ", "Pfad für Datei:", "Cale fișier:"}},
    {"strtxt00033_", {"This wizard will help you to backup or restore your",
                      "Program ten umożliwia stworzenie/przywrócenie kopii zapasowej",
                      "Dieses Programm ermöglicht Erstellung/Wiederherstellung von ",
                      "Acest program vă ajută să generați și să restaurați copii de siguranță"}},
    {"strtxt00036_", {"Settings", "Ustawienia programu", "Programm-Einstellungen", "Configurare"}},
    {"strtxt00037_", {"Program file", "Plik programu", "Programmdatei", "Fișierul programului"}},
    {"strtxt00038_", {"Are you sure you want restore backup files?  All previous data will be lost.",
                      "Chcesz przywrócić pliki z kopii zapasowej? Wszystkie obecne dane zostaną utracone.",
                      "Möchten Sie die Dateien aus der Sicherungskopie wiederherstellen? Alle aktelle Daten werden überschrieben",
                      "Sunteți sigur că doriți să restaurați datele? Toate datele anterioar vor fi pierdute."}},
    {"strtxt00041_", {"Please specify the path to the backup file.", "Podaj ścieżkę do pliku z kopia zapasową (.bak)",
                      "Pfad zur  Datei (.bak) mit Sicherungskopie angeben", "Selectați calea copiei de siguranță"}},
    {"strtxt00042_", {"Wrong file was specifiled!", "Wskazano błędny plik!", "Es wurde eine falsche Datei ausgewählt!",
                      "Fișier incorect!"}},
    {"strtxt00044_", {"Only the program file (*.exe)|*.exe", "Tylko plik programu (*.exe)|*.exe",
                      "Nur die Programmdatei (*.exe)|*.exe", "Numai fișierul programului (*.exe)|*.exe"}},
    {"strtxt00045_", {"Only bak files (*.bak)|*.bak", "Tylko pliki (*.bak)|*.bak", "Nur (*.bak) Dateien|*.bak",
                      "Numai fișiere bak (*.bak)|*.bak"}},
    {"strtxt00046_", {"Specified file does not exist!", "Wskazany plik nie istnieje!",
                      "Ausgewählte Datei existiert nicht!", "Fișier inexistent"}},
    {"strtxt00047_", {"The operation failed!", "Operacja zakończona niepowidzeniem!",
                      "Der Vorgang konnte nicht erfolgreich abgeschlossen werden. Ein Fehler ist aufgetreten.",
                      "Operație eșuată. "}},
    {"strtxt00048_", {"Local database", "Lokalna baza danych", "Lokale Datenbank", "Bază de date locală"}},
    {"strtxt00049_", {"You must select at least one opction", "Musisz zaznaczyć przynajmniej jedną opcję",
                      "Mindestens eine Option muss markiert werden", "Selectați cel puțin o opțiune"}},
    {"strtxt00050_", {"If you want to create database backup you must first close weighting program.",
                      "Aby stworzyć kopię bazy danych, należy zamknąć program do obsługi wagi.",
                      "Vor der Sicherung der Datenbank bitte das Vyk Programm schließen",
                      "Dacă doriți să copiați baza de date, închideți aplicația de cântărire"}},
    {"strtxt00051_", {"If you want to restore database you must first close weighting program.",
                      "Aby przywrócić bazę danych, należy zamknąć program wagowy.",
                      "Vor der Wiederherstellung der Datenbank, bitte das Vyk Programm schließen.",
                      "Dacă doriți să restaurați baza de date, închideți aplicația de cântărire"}},
    // Messages of the checks this build adds.
    {"strtxtCopyFailed", {"These files could not be copied:", "Nie udało się skopiować tych plików:",
                          "Diese Dateien konnten nicht kopiert werden:", "Aceste fișiere nu au putut fi copiate:"}},
    {"strtxtUnsafeEntries",
     {"The backup file holds entries outside its folder or links; nothing was restored.",
      "Plik kopii zapasowej zawiera pozycje spoza swojego folderu lub dowiązania; niczego nie przywrócono.",
      "Die Sicherungsdatei enthält Einträge außerhalb ihres Ordners oder Verknüpfungen; es wurde nichts wiederhergestellt.",
      "Fișierul copiei de siguranță conține intrări din afara directorului sau legături; nu s-a restaurat nimic."}},
    {"strtxtExeNotAFile",
     {"\"%1\" is not a program file (it is a folder or a device).",
      "\"%1\" nie jest plikiem programu (to folder lub urządzenie).",
      "\"%1\" ist keine Programmdatei (es ist ein Ordner oder ein Gerät).",
      "\"%1\" nu este un fișier de program (este un director sau un dispozitiv)."}},
    {"strtxtExeNotExecutable",
     {"\"%1\" cannot be run: it is not an executable file.",
      "Nie można uruchomić \"%1\": plik nie jest plikiem wykonywalnym.",
      "\"%1\" kann nicht ausgeführt werden: die Datei ist nicht ausführbar.",
      "\"%1\" nu poate fi rulat: fișierul nu este executabil."}},
    {"strtxtExeNotThisPlatform",
     {"The program file in the backup is not a program for this computer; the installed program was kept.",
      "Plik programu w kopii zapasowej nie jest programem dla tego komputera; zainstalowany program pozostał bez zmian.",
      "Die Programmdatei der Sicherungskopie ist kein Programm für diesen Computer; das installierte Programm wurde beibehalten.",
      "Fișierul programului din copia de siguranță nu este un program pentru acest calculator; programul instalat a fost păstrat."}},
    {"strtxtExeOtherBuild",
     {"The program file in the backup is not the same build as the installed program; the installed program was kept.",
      "Plik programu w kopii zapasowej nie jest tą samą wersją co zainstalowany program; zainstalowany program pozostał bez zmian.",
      "Die Programmdatei der Sicherungskopie ist nicht derselbe Build wie das installierte Programm; es wurde beibehalten.",
      "Fișierul programului din copie nu este aceeași versiune ca programul instalat; programul instalat a fost păstrat."}},
    {"strtxtExeReplaceQuestion",
     {"The backup holds a program file of the same build. Replace the installed program with it? (administrator only)",
      "Kopia zapasowa zawiera plik programu tej samej wersji. Czy zastąpić nim zainstalowany program? (tylko administrator)",
      "Die Sicherung enthält eine Programmdatei desselben Builds. Das installierte Programm damit ersetzen? (nur Administrator)",
      "Copia conține un fișier de program al aceleiași versiuni. Înlocuiți programul instalat? (doar administrator)"}},
    {"strtxtExeNotConfirmed",
     {"The installed program was kept: replacing it was not confirmed.",
      "Zainstalowany program pozostał bez zmian: jego zastąpienie nie zostało potwierdzone.",
      "Das installierte Programm wurde beibehalten: das Ersetzen wurde nicht bestätigt.",
      "Programul instalat a fost păstrat: înlocuirea nu a fost confirmată."}},
    {"strtxtNoExeInBackup",
     {"The backup file holds no program file.", "Plik kopii zapasowej nie zawiera pliku programu.",
      "Die Sicherungsdatei enthält keine Programmdatei.", "Fișierul copiei de siguranță nu conține fișierul programului."}},
    // Window texts.
    {"Lab1TabSh0", {"Welcome to Pelorus", "Witamy w programie Pelorus", "Willkommen im Pelorus- Programm",
                    "Bine ați venit în Pelorus"}},
    {"Lab4TabSh0", {"Choose the operation you want to perform", "Wybierz operację którą chcesz zrealizować",
                    "Vorgang auswählen", "Selectați operația de efectuat"}},
    {"RadioGroupOperation", {" Operation ", " Operacje ", " Vorgang", " Operație"}},
    {"RadBtnBackup", {"Creating backup", "Stwórz kopię zapasową", "Sicherungskopie erstellen",
                      "Generare copie de siguranță"}},
    {"RadBtnRestore", {"Restore backup", "Przywróć kopię zapasową", "Sicherungskopie wiederherstellen",
                       "Restaurare date din copia de siguranță"}},
    {"Lab2TabSh1", {"Select files to backup", "Wybierz pliki kopii zapasowej", "Wählen Sie die Sicherungskopien",
                    "Selectați fișiere de copiat"}},
    {"Lab1TabSh1", {"Save backup to directory", "Podaj ścieżkę do folderu, w którym ma być zapisana kopia zapasowa",
                    "Zielordner für die Sicherung der Daten angeben", "Salvare copie siguranță în director"}},
    {"Lab1TabSh3", {"The operation", "Operacja", "Vorgang", "Operația"}},
    {"Lab2TabSh3", {"completed successfully!", "zakończona sukcesem!", "erfolgreich abgeschlossen",
                    "s-a încheiat cu succes!"}},
    {"Lab0TabSh4", {"Select files to restore", "Wybierz pliki do przywrócenia", "Dateien zum Wiederherstellen auswählen",
                    "Selectare fișier de restaurat"}},
    {"Lab1TabSh4", {"Restore backup from directory", "Podaj ścieżkę do pliku kopii zapasowej",
                    "Den Pfad zu der Sicherungsdatei angeben", "Restaurare date din copia de siguranță"}},
    {"Lab3TabSh5", {"Please specify the path to the program file", "Podaj ścieżkę do pliku programu",
                    "Den Pfad zur Programmdatei angeben", "Specificați calea către fișierul programului"}},
    {"Lab3TabSh6", {"Please specify the path to the program file.", "Podaj ścieżkę do pliku programu",
                    "Den Pfad zur Programmdatei angeben", "Specificați calea către fișierul programului"}},
    {"actPreviousPage", {"Back", "Wstecz", "Zurück", "Înapoi"}},
    {"actNextPage", {"Next", "Dalej", "Weiter", "Următorul"}},
    {"actClose", {"Cancel", "Anuluj", "Abbrechen", "Anulează"}},
    {"actFinish", {"Finish", "Zakończ", "Beenden", "Finalizare"}},
    {"Yes", {"Yes", "Tak", "Ja", "Da"}},
    {"No", {"No", "Nie", "Nein", "Nu"}},
    {"OK", {"OK", "OK", "OK", "OK"}},
    // The closing window of an uninstall.
    {"CloseInfoCaption", {"Uninstall ", "Odinstalowanie ", "Deinstallation ", "Dezinstalare "}},
    {"CloseInfoTitle", {"Pelorus ", nullptr, nullptr, nullptr}},
    {"CloseInfoClosing", {"Application is closing... Please wait", "Trwa zamykanie aplikacji... Proszę czekać",
                          "Die Anwendung wird geschlossen... Bitte warten",
                          "Aplicația se închide... Vă rugăm așteptați"}},
    {"CloseInfoRemoving", {"Removing in progress...", "Trwa usuwanie...", "Entfernen läuft...",
                           "Eliminare în curs..."}},
};
// clang-format on

const TText *Find(const char *Key)
{
    for (const TText &t : kTexts)
        if (std::strcmp(t.Key, Key) == 0)
            return &t;
    return nullptr;
}

} // namespace

int TFormResources::Language()
{
    return gLanguage;
}

void TFormResources::SetLanguage(int Language)
{
    gLanguage = Language >= PelorusLanguage::English && Language <= PelorusLanguage::Romanian
                    ? Language
                    : PelorusLanguage::English;
}

QString TFormResources::Text(const char *Key)
{
    return Text(Key, gLanguage);
}

QString TFormResources::Text(const char *Key, int Language)
{
    const TText *t = Find(Key);
    if (!t)
        return QString::fromLatin1(Key);
    const int i = Language >= 1 && Language <= 4 ? Language - 1 : 0;
    const char *text = t->Texts[i] ? t->Texts[i] : t->Texts[0];
    return QString::fromUtf8(text);
}

int TFormResources::LanguageOfWord(const QString &Word, bool Given)
{
    if (!Given)
        return PelorusLanguage::English;
    const QString w = Word.toLower();
    if (w == QLatin1String("en"))
        return PelorusLanguage::English;
    if (w == QLatin1String("pl"))
        return PelorusLanguage::Polish;
    if (w == QLatin1String("de"))
        return PelorusLanguage::German;
    if (w == QLatin1String("ro"))
        return PelorusLanguage::Romanian;
    if (w == QLatin1String("-"))
        return InstalledLanguage;
    return PelorusLanguage::English;
}

int TFormResources::LanguageOfName(const QString &Name)
{
    // The station writes its language's English name ("German"); "Deutsch" is
    // what older installations of the family wrote.
    struct
    {
        const char *Name;
        int Language;
    } const names[] = {{"English", PelorusLanguage::English}, {"Polish", PelorusLanguage::Polish},
                       {"Deutsch", PelorusLanguage::German},  {"German", PelorusLanguage::German},
                       {"Romanian", PelorusLanguage::Romanian}};
    for (const auto &n : names)
        if (QString::compare(Name.trimmed(), QString::fromLatin1(n.Name), Qt::CaseInsensitive) == 0)
            return n.Language;
    return PelorusLanguage::English;
}

int TFormResources::LanguageOfNumber(int Number)
{
    switch (Number) {
    case 1:
        return PelorusLanguage::Polish;
    case 3:
        return PelorusLanguage::German;
    case 4:
        return PelorusLanguage::Romanian;
    default:
        return PelorusLanguage::English; // 2, above 4, 0 or less
    }
}
