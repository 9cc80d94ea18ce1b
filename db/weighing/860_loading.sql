-- Loading to a target mass: the mass on the scale while a vehicle of a weighing is
-- loaded, kept for the weighing (the last value stored wins), with the indicator's
-- alibi number and the operator.

CREATE TABLE ZALADUNKI (
    ID             INTEGER NOT NULL PRIMARY KEY,
    ID_WAZENIA     INTEGER NOT NULL REFERENCES WAZENIA (ID) ON DELETE CASCADE,
    MASA           DECIMAL(18, 2) NOT NULL,
    DSD_NBR        INTEGER DEFAULT 0 NOT NULL,
    ID_UZYTKOWNIKA INTEGER,
    DATA           TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL);

CREATE SEQUENCE GEN_ZALADUNKI;
CREATE UNIQUE INDEX IX_ZALADUNKI_WAZ ON ZALADUNKI (ID_WAZENIA);

CREATE EXCEPTION EX_ZALADUNEK_BRAK_WAZENIA 'No such weighing for the loading';
