-- Transfer of changed records between branches (and from accounting systems).
--
-- Every customer, dictionary record and weighing keeps the time of its last change in
-- DATA_MODYFIKACJI, set by the triggers below whenever a row is added or changed by a
-- statement that does not set the column itself. The views TG_KLIENT and TABLICA_1 ..
-- TABLICA_7 and the selectable procedure PR_WAZENIA_DO_EXPORTU are what another branch
-- reads from a copy of this database: rows changed after a (time, id) position, oldest
-- change first.
--
-- On the receiving side TG_KLIENT_INSERT_UPDATE, TABLICA_n_INSERT_UPDATE and
-- WAZENIA_INSERT_UPDATE add or change the station's own record for each row read.
-- IMPORT_POWIAZANIA links a record of another branch (branch, table, its id there) to
-- the station's own, so a second import of the same row changes that record instead
-- of adding another. A customer or dictionary record without a link is matched by its
-- code (UNIQ 2); a record of an accounting system by that system's id (UNIQ 1,
-- ID_FROM_ERP). TABLE_NAME names the import ("IMPORT_<table>_<branch>"): the
-- procedures take the branch from it and store there, in KONFIGURACJA, how far the
-- import of that table from that branch has come (WARTOSC_DATETIME the row's
-- DATA_MODYFIKACJI, WARTOSC_INT its id). Outputs: STATUS 1 added, 2 changed; NAZWA;
-- NEW_ID the station's own id.
--
-- A weighing brings the codes and names of its customer, dictionary records and
-- operators: a record it points at is found through its link, else by its code, else
-- added (operators only by name: no user is ever created from another branch's data).
-- The weighing itself keeps the branch it came from in ID_FIRMA_LICENCJA.

ALTER TABLE WAZENIA ADD DATA_MODYFIKACJI TIMESTAMP DEFAULT CURRENT_TIMESTAMP;
ALTER TABLE TAB_2 ADD ID_FROM_ERP INTEGER;

UPDATE WAZENIA SET DATA_MODYFIKACJI = COALESCE(DATA_WYJAZD, DATA_WJAZD, CURRENT_TIMESTAMP)
 WHERE DATA_MODYFIKACJI IS NULL;

CREATE INDEX IX_WAZENIA_MODYFIKACJA ON WAZENIA (DATA_MODYFIKACJI, ID);
CREATE INDEX IX_KLIENCI_ID_FROM_ERP ON KLIENCI (ID_FROM_ERP);
CREATE INDEX IX_TAB_1_ID_FROM_ERP ON TAB_1 (ID_FROM_ERP);
CREATE INDEX IX_TAB_2_ID_FROM_ERP ON TAB_2 (ID_FROM_ERP);

CREATE TABLE IMPORT_POWIAZANIA (
    ID_ODDZIAL   INTEGER NOT NULL,
    TABELA       VARCHAR(31) NOT NULL,
    ID_ZRODLOWE  INTEGER NOT NULL,
    ID_WLASNE    INTEGER NOT NULL,
    CONSTRAINT PK_IMPORT_POWIAZANIA PRIMARY KEY (ID_ODDZIAL, TABELA, ID_ZRODLOWE)
);
