-- Booking of stored weighings: one booking row per booked weighing (a cancelled
-- booking keeps its row, marked deleted) and the weighing's CZY_ZAKSIEGOWANO flag.
-- A deleted weighing is never booked.

CREATE GENERATOR GEN_KSIEGOWANIA_ID;

CREATE TABLE KSIEGOWANIA (
    ID          INTEGER NOT NULL,
    ID_WAZENIA  INTEGER NOT NULL,
    DATA        TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    ID_USER     INTEGER,
    USUNIETY    SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KSIEGOWANIA PRIMARY KEY (ID)
);
CREATE INDEX IX_KSIEGOWANIA_WGT ON KSIEGOWANIA (ID_WAZENIA);

CREATE EXCEPTION EX_WAZENIE_USUNIETE_KSIEGOWANIE 'A deleted weighing cannot be booked';
