-- Vehicles and their tares: one row per plate (or wagon number) with the stored tare,
-- its date, alibi number, scale and the user who stored it, the maximum gross mass;
-- every change of a vehicle's tare or maximum mass adds a row to the one tare history
-- (written by the trigger, whichever procedure changed the vehicle). The custom
-- receipt templates assigned to products, customers and weighing types.

ALTER TABLE SAMOCHODY
    ADD DSD_NBR        INTEGER,
    ADD NR_WAGI        INTEGER,
    ADD TARA_Z_REKI    SMALLINT DEFAULT 0,
    ADD ID_UZYTKOWNIK  INTEGER,
    ADD TARA_MIERNIK   DECIMAL(18, 2),
    ADD DATA_MIERNIK   TIMESTAMP;

CREATE GENERATOR GEN_SAMOCHODY_ID;
CREATE GENERATOR GEN_HISTORIA_TARY_ID;
CREATE GENERATOR GEN_KWITY_ID;

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE M INTEGER;
BEGIN
    SELECT MAX(ID) FROM SAMOCHODY INTO :M;
    IF (COALESCE(M, 0) > 0) THEN
        EXECUTE STATEMENT 'ALTER SEQUENCE GEN_SAMOCHODY_ID RESTART WITH ' || M;
    SELECT MAX(ID) FROM KWITY INTO :M;
    IF (COALESCE(M, 0) > 0) THEN
        EXECUTE STATEMENT 'ALTER SEQUENCE GEN_KWITY_ID RESTART WITH ' || M;
END^
SET TERM ; ^

CREATE TABLE HISTORIA_TARY (
    ID                INTEGER NOT NULL,
    ID_SAMOCHODU      INTEGER,
    NR_REJESTRACYJNY  VARCHAR(200),
    TARA              DECIMAL(18, 2),
    DATA_EDYCJI       TIMESTAMP,
    DATA_TAROWANIA    TIMESTAMP,
    MAX_LADOWNOSC     DECIMAL(18, 2),
    DSD_NBR           INTEGER,
    NR_WAGI           INTEGER,
    TARA_Z_REKI       SMALLINT,
    ID_UZYTKOWNIK     INTEGER,
    TARA_MIERNIK      DECIMAL(18, 2),
    DATA_MIERNIK      TIMESTAMP,
    CONSTRAINT PK_HISTORIA_TARY PRIMARY KEY (ID)
);
CREATE INDEX IX_HISTORIA_TARY_SAM ON HISTORIA_TARY (ID_SAMOCHODU);

ALTER TABLE KWITY
    ADD ID_PRODUKTU     INTEGER,
    ADD ID_KLIENT       INTEGER,
    ADD OPIS_KWITU      VARCHAR(255),
    ADD TYP_KWITU       SMALLINT DEFAULT 0,
    ADD ID_TYP_WAZENIA  INTEGER;
