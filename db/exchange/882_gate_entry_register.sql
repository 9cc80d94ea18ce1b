-- The gate entry register: the vehicles and visitors that entered the site, as the
-- gate records them (who, for which firm, the plate, the purpose and whom they
-- visit, the entry and exit times). The station lists and prints it.

CREATE GENERATOR GEN_KS_POJAZDY_ID;

CREATE TABLE KS_POJAZDY (
    ID             INTEGER NOT NULL,
    DATA_WEJSCIA   TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    DATA_WYJSCIA   TIMESTAMP,
    IMIE_NAZWISKO  VARCHAR(255),
    NAZWA_FIRMY    VARCHAR(255),
    NR_REJ         VARCHAR(50),
    CEL            VARCHAR(255),
    DO_KOGO        VARCHAR(255),
    USUNIETY       SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KS_POJAZDY PRIMARY KEY (ID)
);
CREATE INDEX IX_KS_POJAZDY_WEJSCIE ON KS_POJAZDY (DATA_WEJSCIA);
