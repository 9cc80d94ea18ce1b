-- Wagon sets ("składy"): a named, ordered list of railway wagons that a rail scale
-- weighs as one train. Each wagon of a set is a data set of the card register; the
-- weighings of a wagon are linked to its entry in the set, so that one ticket lists
-- the whole train. A set is open (STATUS 1), current (2, at most one) or finished (0);
-- a finished set keeps its wagons and weighings as they are.
--
-- The wagons of a set are numbered LP 1, 2, 3 ... without gaps in train order: every
-- change of the order (add, remove, move, reverse) renumbers under a lock of the set
-- row, so two stations never give two wagons one place. A removed wagon stays as a
-- row marked USUNIETY (its weighings keep their link). A deleted set is marked too
-- and gives its name free.
--
-- Train weighings are stored through the weighing register's own procedures
-- (PR_WYKONAJ_PIERWSZE_WAZENIE, PR_WYKONAJ_DRUGIE_WAZENIE, PR_UPDATE_WAZENIE_WSPOLNE,
-- and PR_POLACZ_WAZENIA for merges), so their numbering, nets and the check that a
-- first weighing is still open are those of every other weighing.

CREATE GENERATOR GEN_SKLADY_ID;
CREATE GENERATOR GEN_SKLAD_ZESTAW_ID;
CREATE GENERATOR GEN_SKLAD_WAZENIA_ID;

CREATE TABLE SKLADY (
    ID                    INTEGER NOT NULL,
    NAZWA                 VARCHAR(50) NOT NULL,
    DATA_UTWORZENIA       TIMESTAMP,
    STATUS                SMALLINT DEFAULT 1 NOT NULL,
    ID_USER_UTWORZYL      INTEGER,
    DATA_MODYFIKACJI      TIMESTAMP,
    ID_USER_ZMODYFIKOWAL  INTEGER,
    ID_KLIENT             INTEGER,
    ID_TAB_1              INTEGER,
    ID_TAB_2              INTEGER,
    OPIS                  VARCHAR(250),
    USUNIETY              SMALLINT DEFAULT 0 NOT NULL,
    -- 0 for a live set, its own id once deleted: a name is unique among live sets.
    USUNIETY_ID           INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_SKLADY PRIMARY KEY (ID),
    CONSTRAINT UQ_SKLADY_NAZWA UNIQUE (NAZWA, USUNIETY_ID)
);
CREATE INDEX IX_SKLADY_DATA ON SKLADY (DATA_UTWORZENIA);

CREATE TABLE SKLAD_ZESTAW (
    ID                INTEGER NOT NULL,
    ID_SKLAD          INTEGER NOT NULL,
    ID_ZESTAW         INTEGER NOT NULL,
    LP                INTEGER,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_SKLAD_ZESTAW PRIMARY KEY (ID),
    CONSTRAINT FK_SKLAD_ZESTAW_SKLAD FOREIGN KEY (ID_SKLAD) REFERENCES SKLADY (ID)
);
CREATE INDEX IX_SKLAD_ZESTAW_LP ON SKLAD_ZESTAW (ID_SKLAD, LP);
CREATE INDEX IX_SKLAD_ZESTAW_KARTA ON SKLAD_ZESTAW (ID_ZESTAW);

-- Which weighing belongs to which wagon of a set.
CREATE TABLE SKLAD_WAZENIA (
    ID               INTEGER NOT NULL,
    ID_SKLAD_ZESTAW  INTEGER NOT NULL,
    ID_WAZENIE       INTEGER NOT NULL,
    DATA             TIMESTAMP,
    CONSTRAINT PK_SKLAD_WAZENIA PRIMARY KEY (ID),
    CONSTRAINT UQ_SKLAD_WAZENIA UNIQUE (ID_SKLAD_ZESTAW, ID_WAZENIE),
    CONSTRAINT FK_SKLAD_WAZENIA_ZESTAW FOREIGN KEY (ID_SKLAD_ZESTAW) REFERENCES SKLAD_ZESTAW (ID)
);
CREATE INDEX IX_SKLAD_WAZENIA_WGT ON SKLAD_WAZENIA (ID_WAZENIE);

-- What a train weighing measured of one pass of a wagon (1 entry, 2 exit): the
-- weighing row keeps one speed, the ticket shows both passes.
CREATE TABLE SKLAD_PRZEJAZDY (
    ID_WAZENIA    INTEGER NOT NULL,
    PRZEJAZD      SMALLINT NOT NULL,
    LOKOM_POZ     SMALLINT,
    PREDKOSC      DECIMAL(18, 2),
    LICZBA_OSI    INTEGER,
    STAT_DYN      SMALLINT,
    DATA_WAZENIA  TIMESTAMP,
    CONSTRAINT PK_SKLAD_PRZEJAZDY PRIMARY KEY (ID_WAZENIA, PRZEJAZD)
);

CREATE EXCEPTION EX_SKLAD_BRAK 'The wagon set does not exist';
CREATE EXCEPTION EX_SKLAD_ZAKONCZONY 'The wagon set is finished';
CREATE EXCEPTION EX_SKLAD_WAGON_BRAK 'The wagon is not in the set';
CREATE EXCEPTION EX_SKLAD_KARTA_BRAK 'The data set of the wagon does not exist';
