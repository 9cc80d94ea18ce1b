-- What the invoice window reads besides the invoice data module: the invoice report
-- (FV_RAPORT), the rows of the national invoice tax file (FV_POBIERZ_DO_JPK), and the
-- list of the station's fiscal receipts with their lines (PR_PARAGON_SELECT,
-- PR_PARAGON_DETAL_SELECT).
--
-- Corrections. A correction's lines hold the state after the correction, each naming
-- the line it corrects (ID_POZYCJA_FV_PARENT); a line the correction removes has no
-- line in it. What a correction adds to a report or to the tax file is its difference
-- from the corrected invoice: the sums of its live lines minus those of the corrected
-- invoice's live lines, and in the tax file one row per changed line (a removed line as
-- its value with the sign turned).

-- Fiscal receipts. A receipt belongs to the weighing it was printed for (its customer
-- and its invoice come from there) and has its printed lines.
ALTER TABLE PARAGONY ADD ID_WAZENIA INTEGER;
CREATE INDEX IX_PARAGONY_DATA ON PARAGONY (DATA);

CREATE GENERATOR GEN_PARAGONY_POZYCJE_ID;

CREATE TABLE PARAGONY_POZYCJE (
    ID          INTEGER NOT NULL,
    ID_PARAGON  INTEGER NOT NULL,
    LP          INTEGER,
    NAZWA       VARCHAR(1020),
    CENA_JEDN   DECIMAL(18, 5) DEFAULT 0,
    ILOSC       DECIMAL(18, 4) DEFAULT 0,
    SUMA        DECIMAL(18, 2) DEFAULT 0,
    VAT         INTEGER DEFAULT 0,
    PTU         CHAR(4),
    USUNIETY    SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_PARAGONY_POZYCJE PRIMARY KEY (ID),
    CONSTRAINT FK_PARAGONY_POZYCJE_PAR FOREIGN KEY (ID_PARAGON) REFERENCES PARAGONY (ID)
);
CREATE INDEX IX_PARAGONY_POZYCJE_PAR ON PARAGONY_POZYCJE (ID_PARAGON);
