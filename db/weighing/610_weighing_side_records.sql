-- The routines around a stored weighing: split headers and their remainder, detail
-- lines, measured axles and dirt lines stored with the weighing, the one-off
-- customer's data, hand-entered dates, parts removed before a second weighing, and
-- the look-ups of the weighing windows (a weighing read back, its kind, the vehicles
-- in transit, tares), multiple weighings, the unattended flag and the record of
-- weighings made with a badly placed vehicle.

CREATE GENERATOR GEN_WAZENIA_WIELOKR_LISTA_ID;
CREATE GENERATOR GEN_KONTROLA_POLOZENIA_ID;

CREATE TABLE WAZENIA_WIELOKROTNE_LISTA (
    ID          INTEGER NOT NULL,
    ID_WAZENIA  INTEGER,
    DATA        TIMESTAMP,
    NETTO       DECIMAL(18, 2),
    CONSTRAINT PK_WAZENIA_WIELOKROTNE_LISTA PRIMARY KEY (ID)
);

-- Weighings made although the vehicle-position check failed.
CREATE TABLE KONTROLA_POLOZENIA (
    ID                INTEGER NOT NULL,
    ID_WAZENIA        INTEGER,
    ID_USER           INTEGER,
    DATA_WYSTAPIENIA  TIMESTAMP,
    TYP_WAZENIA       SMALLINT,
    MASA_BRUTTO       DECIMAL(18, 2),
    NR_POJAZDU        VARCHAR(50),
    CONSTRAINT PK_KONTROLA_POLOZENIA PRIMARY KEY (ID)
);
CREATE INDEX IX_KONTROLA_POLOZENIA_DATA ON KONTROLA_POLOZENIA (DATA_WYSTAPIENIA);
