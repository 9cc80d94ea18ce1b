-- The station role writes no table: it reads, and changes data only by calling the
-- procedures, which check the logged-in user's rights and write the event log (the
-- grants: PR_VYK_ROLA_STACJI, run after this upgrade). What the checks keep of a
-- transaction's own work, private to the attachment and written by the procedures
-- and triggers alone:
--
-- VYK_WAZENIA_ZAPIS (the weighings of this transaction) gets the text of the road
-- that writes a weighing now (OPIS: the event-log row's text; SPRAWDZONE 1 when the
-- road checked a right of its own, as merging does) and the event-log row that the
-- weighing's changes in this transaction are written under (ID_LOG): see
-- TR_WAZENIA_ZMIANA_PRAWO.
--
-- VYK_DOKUMENTY_ZAPIS: the invoices and cash slips made in this transaction ('N'), or
-- changed in it with the edit right ('Z'); their lines go with them (a lock on a
-- document's row proves nothing, as any transaction may take one); and the event-log
-- row of a stored document's changes in this transaction ('L', ID_LOG).
--
-- VYK_SEKRETY_ZGODNE: the secrets whose password was given right on this attachment,
-- and by which user (the legal-verification password opens the scales'
-- legal-verification records).

ALTER TABLE VYK_WAZENIA_ZAPIS ADD ID_LOG INTEGER;
ALTER TABLE VYK_WAZENIA_ZAPIS ADD OPIS VARCHAR(255);
ALTER TABLE VYK_WAZENIA_ZAPIS ADD SPRAWDZONE SMALLINT;

CREATE GLOBAL TEMPORARY TABLE VYK_DOKUMENTY_ZAPIS (
    TABELA  VARCHAR(31) NOT NULL,
    ID      INTEGER NOT NULL,
    RODZAJ  CHAR(1) NOT NULL,
    ID_LOG  INTEGER)
ON COMMIT DELETE ROWS;

CREATE INDEX IX_VYK_DOKUMENTY_ZAPIS ON VYK_DOKUMENTY_ZAPIS (TABELA, ID);

CREATE GLOBAL TEMPORARY TABLE VYK_SEKRETY_ZGODNE (
    KLUCZ          VARCHAR(50) NOT NULL,
    ID_UZYTKOWNIK  INTEGER,
    OD             TIMESTAMP)
ON COMMIT PRESERVE ROWS;

-- A net is rounded to one of the station's own steps (its rounding setting): another
-- step sent by a client would make any net of the same masses.
CREATE EXCEPTION EX_ZAOKRAGLENIE 'Krok zaokraglenia mas spoza ustawien stacji';
