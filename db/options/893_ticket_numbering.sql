-- Counters of weighing-ticket numbers: the highest number given so far per own
-- enterprise and year, optionally kept apart per customer, month and day (the
-- station's numbering format decides which of these take part; NULL where one
-- does not). The settings window reads a counter and may set it anew.

CREATE TABLE NUMERACJA_KWITOW (
    ID_LICENCJA    INTEGER NOT NULL,
    ROK            INTEGER NOT NULL,
    ID_KLIENT      INTEGER,
    MIESIAC        INTEGER,
    DZIEN          INTEGER,
    MAX_NBR_KWITU  INTEGER DEFAULT 0 NOT NULL
);

CREATE INDEX IX_NUMERACJA_KWITOW ON NUMERACJA_KWITOW (ID_LICENCJA, ROK);

CREATE EXCEPTION EX_NUMER_KWITU_UJEMNY 'A ticket counter cannot be below zero';
