-- The scales of all stations sharing the database, and the legal-verification data
-- of each (one row per scale). TYP_WAGI: 0 truck, 1 rail, 2 axle, 5 platform; kinds 3
-- and 4 are not offered in the station's scale lists.

CREATE GENERATOR GEN_WAGI_ID;

CREATE TABLE WAGI (
    ID        INTEGER NOT NULL,
    NAZWA     VARCHAR(100),
    AKTYWNA   SMALLINT DEFAULT 1,
    TYP_WAGI  SMALLINT DEFAULT 0,
    CONSTRAINT PK_WAGI PRIMARY KEY (ID)
);

CREATE TABLE WAGI_LEGALIZACJE (
    ID_WAGI               INTEGER NOT NULL,
    OPIS_1                VARCHAR(255),
    OPIS_2                VARCHAR(255),
    OPIS_3                VARCHAR(255),
    OPIS_4                VARCHAR(255),
    OPIS_5                VARCHAR(255),
    OPIS_6                VARCHAR(255),
    OPIS_7                VARCHAR(255),
    DATA_LEGALIZACJI      TIMESTAMP,
    DATA_WYGASNIECIA      TIMESTAMP,
    DNI_DO_PRZYPOMNIENIA  INTEGER,
    MEMO                  VARCHAR(4000),
    EMAIL_HOST            VARCHAR(255),
    EMAIL_PORT            INTEGER,
    EMAIL_ADRES           VARCHAR(255),
    EMAIL_PASS            VARCHAR(255),
    EMAIL_WYSLIJ_DO       VARCHAR(255),
    CONSTRAINT PK_WAGI_LEGALIZACJE PRIMARY KEY (ID_WAGI)
);
