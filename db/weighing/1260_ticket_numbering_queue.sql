-- The weighings waiting for their ticket number, and the numberer's own row.
--
-- A store commits its weighing with a mark here instead of holding the ticket counter
-- until its commit ends; one numbering run at a time (holding NUMERACJA_NUMERATOR's
-- row) then gives every marked weighing its number, in the order of their marks, and
-- commits once for all of them. A weighing whose store ended before its numbering (a
-- lost connection, a crash) keeps its mark and is numbered by the next run.

CREATE TABLE NUMERACJA_OCZEKUJACE (
    ID          BIGINT NOT NULL,
    ID_WAZENIA  INTEGER NOT NULL,
    RODZAJ      SMALLINT NOT NULL,
    NOWY        SMALLINT NOT NULL,
    CONSTRAINT PK_NUMERACJA_OCZEKUJACE PRIMARY KEY (ID));

CREATE INDEX IX_NUMERACJA_OCZEKUJACE_WAZ ON NUMERACJA_OCZEKUJACE (ID_WAZENIA);

CREATE GENERATOR GEN_NUMERACJA_OCZEKUJACE_ID;

CREATE TABLE NUMERACJA_NUMERATOR (
    ID          SMALLINT NOT NULL,
    PRZEBIEGI   BIGINT NOT NULL,
    CONSTRAINT PK_NUMERACJA_NUMERATOR PRIMARY KEY (ID));

INSERT INTO NUMERACJA_NUMERATOR (ID, PRZEBIEGI) VALUES (1, 0);
