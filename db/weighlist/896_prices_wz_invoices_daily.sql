-- What the weighing list's documents and look-ups read and write beside the register:
-- a price set for one weighing instead of its product's price (one live row per
-- weighing, kept per kg), the WZ (goods issue) document numbers of the weighings with
-- their running number per year, the weighings a collective invoice is offered, and
-- the daily report's waste columns (a weighing of a product that names a waste item
-- is a waste weighing).

CREATE GENERATOR GEN_WAZENIA_CENY_ID;

CREATE TABLE WAZENIA_CENY (
    ID            INTEGER NOT NULL,
    ID_WAZENIA    INTEGER NOT NULL,
    CENA          DECIMAL(18, 5),
    VAT           INTEGER,
    ID_USER       INTEGER,
    DATA_DODANIA  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY      SMALLINT DEFAULT 0,
    CONSTRAINT PK_WAZENIA_CENY PRIMARY KEY (ID)
);
CREATE INDEX IX_WAZENIA_CENY_WGT ON WAZENIA_CENY (ID_WAZENIA);

CREATE GENERATOR GEN_WZ_ID;

CREATE TABLE WZ (
    ID            INTEGER NOT NULL,
    ID_WAZENIA    INTEGER NOT NULL,
    NR_WZ         VARCHAR(25),
    NR_LP         INTEGER,
    ROK           INTEGER,
    DATA_DODANIA  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY      SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_WZ PRIMARY KEY (ID)
);
CREATE INDEX IX_WZ_WGT ON WZ (ID_WAZENIA);
CREATE INDEX IX_WZ_ROK ON WZ (ROK, NR_LP);

-- Two live documents with one number would be two goods issues in one.
CREATE EXCEPTION EX_NR_WZ_ZAJETY 'WZ number already used';
