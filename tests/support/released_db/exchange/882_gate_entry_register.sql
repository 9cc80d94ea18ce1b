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

SET TERM ^ ;

CREATE TRIGGER KS_POJAZDY_BI FOR KS_POJAZDY ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL OR NEW.ID = 0) THEN
        NEW.ID = GEN_ID(GEN_KS_POJAZDY_ID, 1);
END^

-- ID_IN above 0: that entry. Otherwise the entries of the period (by their entry
-- time; an empty bound is open) whose firm holds NAZWA_FIRMY_IN, compared without
-- regard to case and taken as it stands (an empty text: every firm), in the order
-- they entered.
CREATE OR ALTER PROCEDURE KS_POJAZDY_SELECT (
    ID_IN INTEGER,
    DATA_OD TIMESTAMP,
    DATA_DO TIMESTAMP,
    NAZWA_FIRMY_IN VARCHAR(255))
RETURNS (
    ID INTEGER,
    DATA_WEJSCIA TIMESTAMP,
    DATA_WYJSCIA TIMESTAMP,
    IMIE_NAZWISKO VARCHAR(255),
    NAZWA_FIRMY VARCHAR(255),
    NR_REJ VARCHAR(50),
    CEL VARCHAR(255),
    DO_KOGO VARCHAR(255))
AS
    DECLARE FIRMA VARCHAR(255);
BEGIN
    FIRMA = UPPER(TRIM(COALESCE(NAZWA_FIRMY_IN, '')));
    FOR SELECT K.ID, K.DATA_WEJSCIA, K.DATA_WYJSCIA, K.IMIE_NAZWISKO, K.NAZWA_FIRMY, K.NR_REJ, K.CEL, K.DO_KOGO
          FROM KS_POJAZDY K
         WHERE K.USUNIETY = 0
           AND ((COALESCE(:ID_IN, 0) > 0 AND K.ID = :ID_IN)
                OR (COALESCE(:ID_IN, 0) <= 0
                    AND (:DATA_OD IS NULL OR K.DATA_WEJSCIA >= :DATA_OD)
                    AND (:DATA_DO IS NULL OR K.DATA_WEJSCIA <= :DATA_DO)
                    AND (:FIRMA = '' OR POSITION(:FIRMA IN UPPER(COALESCE(K.NAZWA_FIRMY, ''))) > 0)))
         ORDER BY K.DATA_WEJSCIA, K.ID
          INTO :ID, :DATA_WEJSCIA, :DATA_WYJSCIA, :IMIE_NAZWISKO, :NAZWA_FIRMY, :NR_REJ, :CEL, :DO_KOGO
    DO
        SUSPEND;
END^

SET TERM ; ^
