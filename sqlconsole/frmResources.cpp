#include "sqlconsole/frmResources.h"

#include "core/vykLanguageTexts.h"

namespace {

// Messages first, then the captions of the console window and its tabs.
const TLanguageText Texts[] = {
    {"strtxtFiltering", "Filtrowanie", "Filtering", "Filtration"},
    {"strtxtNoData", "Brak danych", "No data", "Keine Daten"},
    {"strtxtExecTolva_001", "Brak połączenia z bazą danych!", "Not connected to database!",
     "Keine Verbindung zur Datenbank!"},
    {"strtxtFormExecSql_001", "Polecenie wykonano pomyślnie", "SQL succeeded", "SQL gelungen"},
    {"strtxtFormExecSql_002", "Polecenie wykonano z błędami", "SQL failed", "SQL gescheitert"},
    {"strtxtFormExecSql_006", "Skrypt wykonano pomyślnie", "Script succeeded", "Script gelungen"},
    {"strtxtFormExecSql_007", "Skrypt wykonano z błędami", "Script failed", "Script gescheitert"},
    {"strtxtFormMainTolva_001", "Połączono", "Connected", "Verbunden"},
    {"strtxtFormMainTolva_002", "Nie połączono", "Not connected", "Nicht angeschlossen"},
    {"strtxtFormMainTolva_003", "SQL %d", "SQL %d", "SQL %d"},
    {"strtxtCallCancelled", "Baza danych nie odpowiedziała w ciągu %1 s; polecenie przerwano.",
     "The database did not answer within %1 s; the statement was cancelled.",
     "Die Datenbank hat nicht innerhalb von %1 s geantwortet; der Befehl wurde abgebrochen."},
    {"strtxtCallDropped", "Serwer bazy danych nie odpowiedział w ciągu %1 s; połączenie zerwano.",
     "The database server did not answer within %1 s; the connection was dropped.",
     "Der Datenbankserver hat nicht innerhalb von %1 s geantwortet; die Verbindung wurde getrennt."},
    {"strtxtFetchFailed", "Nie udało się odczytać dalszych wierszy:", "Further rows could not be read:",
     "Weitere Zeilen konnten nicht gelesen werden:"},
    {"strtxtFileUnreadable", "Nie można odczytać pliku %1.", "The file %1 cannot be read.",
     "Die Datei %1 kann nicht gelesen werden."},
    {"strtxtFileUnwritable", "Nie można zapisać pliku %1.", "The file %1 cannot be written.",
     "Die Datei %1 kann nicht geschrieben werden."},
    {"strtxtFileFilter", "Plik SQL (*.sql);;Plik tekstowy (*.txt);;Dowolny plik (*)",
     "SQL file (*.sql);;Text file (*.txt);;Any file (*)", "SQL-Datei (*.sql);;Textdatei (*.txt);;Beliebige Datei (*)"},
    {"FormMainTolva", "Tolva", "Tolva", "Tolva"},
    {"tabRibbonHome", "Narzędzia główne", "Home", "Start"},
    {"grpActions", "Akcje", "Actions", "Aktionen"},
    {"grpActiveTab", "Aktywna zakładka", "Active tab", "Aktive Registerkarte"},
    {"grpLanguage", "Język", "Language", "Sprache"},
    {"actClose", "Zamknij program", "Close program", "Programm beenden"},
    {"actTabNewAdd", "Dodaj zakładkę", "Add tab", "Registerkarte hinzufügen"},
    {"actFieldList", "Lista tabel", "Table list", "Tabellenliste"},
    {"actExecSql", "Wykonaj SQL", "Execute SQL", "SQL ausführen"},
    {"actExecScript", "Wykonaj skrypt", "Execute script", "Script ausführen"},
    {"actLoadFromFile", "Wczytaj z pliku", "Load from file", "Aus Datei laden"},
    {"actSaveToFile", "Zapisz do pliku", "Save to file", "In Datei speichern"},
    {"actCommitSql", "Zatwierdź zmiany", "Commit changes", "Änderungen bestätigen"},
    {"actRollbackSql", "Wycofaj zmiany", "Roll back changes", "Änderungen verwerfen"},
    {"actCommitTrans", "Zatwierdź", "Commit", "Bestätigen"},
    {"actCommitTrans.Hint", "Zatwierdź transakcję", "Commit the transaction", "Transaktion bestätigen"},
    {"actRollbackTrans", "Wycofaj", "Roll back", "Verwerfen"},
    {"actRollbackTrans.Hint", "Wycofaj transakcję", "Roll back the transaction", "Transaktion verwerfen"},
    {"actClose.Tab", "Zamknij", "Close", "Schließen"},
    {"OpenDialog1", "Wczytaj z pliku...", "Load from file...", "Aus Datei laden..."},
    {"SaveDialog1", "Zapisz jako...", "Save as...", "Speichern unter..."},
};

} // namespace

namespace tolva {

int TFormResources::ValidLanguage(int Language) { return Language >= 1 && Language <= 3 ? Language : 2; }

QString TFormResources::Text(const char *Key, int Language)
{
    const TLanguageText *t = FindLanguageText(Texts, Key);
    return t ? LanguageText(*t, Language, 2) : QString::fromLatin1(Key);
}

} // namespace tolva
