-- Settings that all stations sharing the database agree on, one row per key
-- (ticket numbering, dictionary table names, the schema version "db_ver", ...).
-- Keys are stored and compared exactly as written, letter case included.

CREATE GENERATOR GEN_KONFIGURACJA_ID;

CREATE TABLE KONFIGURACJA (
    ID               INTEGER NOT NULL,
    KLUCZ            VARCHAR(255) NOT NULL,
    WARTOSC          VARCHAR(255),
    WARTOSC_2        VARCHAR(255),
    WARTOSC_INT      INTEGER,
    WARTOSC_DATETIME TIMESTAMP,
    WARTOSC_FLOAT_2  NUMERIC(18,2),
    WARTOSC_BOOL     SMALLINT,
    CONSTRAINT PK_KONFIGURACJA PRIMARY KEY (ID),
    CONSTRAINT UQ_KONFIGURACJA_KLUCZ UNIQUE (KLUCZ)
);
