-- Stored totals of the live cash slips, so that the slip list's sum reads a few rows a
-- day instead of every slip of the period.
--
-- KP_DANE_SUMY holds sums of KP_DANE.SUMA, with the number of slips, by issue day
-- (DZIEN; NULL for a slip without a date), kind (TYP_KWITU) and customer (ID_KLIENT: 0
-- for the slips of every customer together, above 0 for that customer's alone; a slip
-- without a customer is in the 0 rows only). Only live slips (USUNIETY 0) are counted.
--
-- A total is the sum of its rows. Every write to a slip adds rows with what it takes
-- out of a total and puts into one (ZMIANA 1, trigger KP_DANE_SUMY_ZMIANA, in the
-- writing transaction): the writers only ever add rows, so two stations storing slips
-- of one day neither wait for each other nor meet an update conflict on a total.
-- KP_DANE_SUMY_ZWIN folds the added rows of each total into one (ZMIANA 0), and
-- KP_DANE_SUMY_PRZELICZ counts every total again from the slips.

CREATE TABLE KP_DANE_SUMY (
    DZIEN      DATE,
    TYP_KWITU  SMALLINT NOT NULL,
    ID_KLIENT  INTEGER NOT NULL,
    SUMA       DECIMAL(18, 2) DEFAULT 0 NOT NULL,
    ILOSC      INTEGER DEFAULT 0 NOT NULL,
    ZMIANA     SMALLINT DEFAULT 1 NOT NULL
);
CREATE INDEX IX_KP_DANE_SUMY_DZIEN ON KP_DANE_SUMY (ID_KLIENT, DZIEN, TYP_KWITU);
CREATE INDEX IX_KP_DANE_SUMY_ZMIANA ON KP_DANE_SUMY (ZMIANA);

CREATE EXCEPTION EX_KP_SUMY_MIGAWKA 'The cash slip totals are recounted only in a snapshot transaction';

-- What the station already holds, folded.
INSERT INTO KP_DANE_SUMY (DZIEN, TYP_KWITU, ID_KLIENT, SUMA, ILOSC, ZMIANA)
SELECT CAST(K.DATA_WYSTAWIENIA AS DATE), K.TYP_KWITU, 0, COALESCE(SUM(K.SUMA), 0), COUNT(*), 0
  FROM KP_DANE K
 WHERE K.USUNIETY = 0
 GROUP BY 1, 2;

INSERT INTO KP_DANE_SUMY (DZIEN, TYP_KWITU, ID_KLIENT, SUMA, ILOSC, ZMIANA)
SELECT CAST(K.DATA_WYSTAWIENIA AS DATE), K.TYP_KWITU, K.ID_KLIENT, COALESCE(SUM(K.SUMA), 0), COUNT(*), 0
  FROM KP_DANE K
 WHERE K.USUNIETY = 0 AND K.ID_KLIENT > 0
 GROUP BY 1, 2, 3;
