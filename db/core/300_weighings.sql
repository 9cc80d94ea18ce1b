-- The weighing register as far as the station's shared routines read it: the stored
-- weighings (one row per weighing part), the axle masses measured with them, the
-- vehicles with their stored tare and maximum load, the ticket templates (which keep
-- the workstation name they belong to) and the last codes given out per dictionary
-- table. The weighing screens add their own columns and procedures in later files.

CREATE TABLE WAZENIA (
    ID                      INTEGER NOT NULL,
    NR_WAZENIA              VARCHAR(25),
    RODZ_WAZENIA            INTEGER,
    REJESTRACJA_SAMOCHODU   VARCHAR(50),
    NR_NACZEPY              VARCHAR(50),
    DATA_WJAZD              TIMESTAMP,
    DATA_WYJAZD             TIMESTAMP,
    NR_WAGI                 INTEGER,
    NR_WAGI_WYJAZD          INTEGER,
    NR_STANOWISKA_WAGOWEGO  VARCHAR(255),
    DSD_NBR_WJAZD           INTEGER,
    DSD_NBR_WYJAZD          INTEGER,
    RODZAJ_WAGI             CHAR(1),
    TYP_KWITU               SMALLINT,
    CIEZAR_WJAZD            DECIMAL(18, 2),
    CIEZAR_WYJAZD           DECIMAL(18, 2),
    NETTO                   DECIMAL(18, 2),
    MASA_DEKLAROWANA        DECIMAL(18, 2),
    TARA_SAMOCHODU          DECIMAL(18, 2),
    WAZENIE_RECZNE          SMALLINT,
    ID_FIRMA_LICENCJA       INTEGER,
    -- A multi-weighing: the parts point at their main weighing and at the first
    -- weighing (vehicle in transit) they were completed from.
    WAZENIE_WIELOKROTNE     SMALLINT DEFAULT 0,
    GLOWNE_WAZENIE          SMALLINT DEFAULT 0,
    ID_GLOWNEGO_WAZENIA     INTEGER,
    ID_PIERWSZEGO_WAZENIA   INTEGER,
    CZY_WYDRUKOWANO         SMALLINT DEFAULT 0,
    USUNIETY                SMALLINT DEFAULT 0,
    CONSTRAINT PK_WAZENIA PRIMARY KEY (ID)
);
CREATE INDEX IX_WAZENIA_NR ON WAZENIA (NR_WAZENIA);

CREATE TABLE WAZENIA_OSIE (
    ID_WAZENIA    INTEGER NOT NULL,
    NUMER_OSI     INTEGER NOT NULL,
    WARTOSC_MASY  DECIMAL(18, 2),
    TYP_WAZENIA   INTEGER
);
CREATE INDEX IX_WAZENIA_OSIE_WGT ON WAZENIA_OSIE (ID_WAZENIA);

CREATE TABLE SAMOCHODY (
    ID                INTEGER NOT NULL,
    NR_REJESTRACYJNY  VARCHAR(200),
    TARA              DECIMAL(18, 2),
    DATA_TAROWANIA    TIMESTAMP,
    MAX_LADOWNOSC     DECIMAL(18, 2),
    CONSTRAINT PK_SAMOCHODY PRIMARY KEY (ID)
);
CREATE INDEX IX_SAMOCHODY_NR ON SAMOCHODY (NR_REJESTRACYJNY);

CREATE TABLE KWITY (
    ID               INTEGER NOT NULL,
    NAZWA_KWITU      VARCHAR(255),
    STANOWISKO_KOMP  VARCHAR(255),
    CONSTRAINT PK_KWITY PRIMARY KEY (ID)
);

CREATE TABLE KODY_TABEL (
    ID_TABLE  INTEGER NOT NULL,
    LAST_ID   INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KODY_TABEL PRIMARY KEY (ID_TABLE)
);

-- Asked for a weighing that is not stored: the export must not write an empty record.
CREATE EXCEPTION EX_WAZENIE_NIE_ISTNIEJE 'Weighing not found';
