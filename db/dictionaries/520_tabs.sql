-- Dictionary tables two to eleven. Their names, use and captions are station
-- settings; the columns are fixed: every table has a code and a value, and some have
-- more (tab two an address, a size and an RFID card; tab three three more values, a
-- mass, a date and a parent record of tab two; tab four two more values and a parent
-- of tab three; tab five two more values and a type; tabs six and seven a default
-- mark). Tabs two to six may carry a province. Row 1 of every table is the built-in
-- "- - -" record that stands for no value.
--
-- Searches take every value as a parameter; the text matches the code or the value
-- anywhere, without regard to letter case. The weighing-related narrowing inputs
-- (plate, dates, search mode, customer and product ids) are accepted and not applied
-- until the weighing subsystem redefines the searches with its columns. Tab three
-- keeps deleted records (USUNIETY 1), which its searches show on request; the other
-- tables mark deleted records and never show them again.
CREATE GENERATOR GEN_TAB_2_ID;
CREATE GENERATOR GEN_TAB_3_ID;
CREATE GENERATOR GEN_TAB_4_ID;
CREATE GENERATOR GEN_TAB_5_ID;
CREATE GENERATOR GEN_TAB_6_ID;
CREATE GENERATOR GEN_TAB_7_ID;
CREATE GENERATOR GEN_TAB_8_ID;
CREATE GENERATOR GEN_TAB_9_ID;
CREATE GENERATOR GEN_TAB_10_ID;
CREATE GENERATOR GEN_TAB_11_ID;

CREATE TABLE TAB_2 (
    ID                INTEGER NOT NULL,
    KOD               VARCHAR(25),
    WARTOSC           VARCHAR(255),
    ADRES             VARCHAR(255),
    KOD_POCZTOWY      VARCHAR(255),
    MIEJSCOWOSC       VARCHAR(255),
    NIP               VARCHAR(255),
    ID_WOJEWODZTWO    INTEGER,
    WIELKOSC          DECIMAL(18, 2),
    KARTA_RFID        VARCHAR(50),
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    ID_OD             INTEGER,
    ID_UN             INTEGER,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_TAB_2 PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_2_WARTOSC ON TAB_2 (WARTOSC);
INSERT INTO TAB_2 (ID, KOD, WARTOSC) VALUES (1, '', '- - -');
SET GENERATOR GEN_TAB_2_ID TO 1;

CREATE TABLE TAB_3 (
    ID                INTEGER NOT NULL,
    KOD               VARCHAR(25),
    WARTOSC           VARCHAR(255),
    ID_WOJEWODZTWO    INTEGER,
    WARTOSC_2         VARCHAR(255),
    WARTOSC_3         VARCHAR(255),
    WARTOSC_4         VARCHAR(255),
    ID_TAB_2          INTEGER,
    WARTOSC_FLOAT     DECIMAL(18, 2),
    WARTOSC_DATETIME  TIMESTAMP,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    ID_OD             INTEGER,
    ID_UN             INTEGER,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_TAB_3 PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_3_WARTOSC ON TAB_3 (WARTOSC);
CREATE INDEX IX_TAB_3_PARENT ON TAB_3 (ID_TAB_2);
INSERT INTO TAB_3 (ID, KOD, WARTOSC) VALUES (1, '', '- - -');
SET GENERATOR GEN_TAB_3_ID TO 1;

CREATE TABLE TAB_4 (
    ID                INTEGER NOT NULL,
    KOD               VARCHAR(25),
    WARTOSC           VARCHAR(255),
    WARTOSC_2         VARCHAR(255),
    WARTOSC_3         VARCHAR(255),
    ID_TAB_3          INTEGER,
    ID_WOJEWODZTWO    INTEGER,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    ID_OD             INTEGER,
    ID_UN             INTEGER,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_TAB_4 PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_4_WARTOSC ON TAB_4 (WARTOSC);
CREATE INDEX IX_TAB_4_PARENT ON TAB_4 (ID_TAB_3);
INSERT INTO TAB_4 (ID, KOD, WARTOSC) VALUES (1, '', '- - -');
SET GENERATOR GEN_TAB_4_ID TO 1;

CREATE TABLE TAB_5 (
    ID                INTEGER NOT NULL,
    KOD               VARCHAR(25),
    WARTOSC           VARCHAR(255),
    WARTOSC_2         VARCHAR(255),
    WARTOSC_3         VARCHAR(255),
    ID_WOJEWODZTWO    INTEGER,
    ID_TYP            INTEGER,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    ID_OD             INTEGER,
    ID_UN             INTEGER,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_TAB_5 PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_5_WARTOSC ON TAB_5 (WARTOSC);
INSERT INTO TAB_5 (ID, KOD, WARTOSC) VALUES (1, '', '- - -');
SET GENERATOR GEN_TAB_5_ID TO 1;

CREATE TABLE TAB_6 (
    ID                INTEGER NOT NULL,
    KOD               VARCHAR(25),
    WARTOSC           VARCHAR(255),
    ID_WOJEWODZTWO    INTEGER,
    DOMYSLNY          SMALLINT DEFAULT 0,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    ID_OD             INTEGER,
    ID_UN             INTEGER,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_TAB_6 PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_6_WARTOSC ON TAB_6 (WARTOSC);
INSERT INTO TAB_6 (ID, KOD, WARTOSC) VALUES (1, '', '- - -');
SET GENERATOR GEN_TAB_6_ID TO 1;

CREATE TABLE TAB_7 (
    ID                INTEGER NOT NULL,
    KOD               VARCHAR(25),
    WARTOSC           VARCHAR(255),
    DOMYSLNY          SMALLINT DEFAULT 0,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    ID_OD             INTEGER,
    ID_UN             INTEGER,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_TAB_7 PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_7_WARTOSC ON TAB_7 (WARTOSC);
INSERT INTO TAB_7 (ID, KOD, WARTOSC) VALUES (1, '', '- - -');
SET GENERATOR GEN_TAB_7_ID TO 1;

CREATE TABLE TAB_8 (
    ID                INTEGER NOT NULL,
    KOD               VARCHAR(25),
    WARTOSC           VARCHAR(255),
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    ID_OD             INTEGER,
    ID_UN             INTEGER,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_TAB_8 PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_8_WARTOSC ON TAB_8 (WARTOSC);
INSERT INTO TAB_8 (ID, KOD, WARTOSC) VALUES (1, '', '- - -');
SET GENERATOR GEN_TAB_8_ID TO 1;

CREATE TABLE TAB_9 (
    ID                INTEGER NOT NULL,
    KOD               VARCHAR(25),
    WARTOSC           VARCHAR(255),
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    ID_OD             INTEGER,
    ID_UN             INTEGER,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_TAB_9 PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_9_WARTOSC ON TAB_9 (WARTOSC);
INSERT INTO TAB_9 (ID, KOD, WARTOSC) VALUES (1, '', '- - -');
SET GENERATOR GEN_TAB_9_ID TO 1;

CREATE TABLE TAB_10 (
    ID                INTEGER NOT NULL,
    KOD               VARCHAR(25),
    WARTOSC           VARCHAR(255),
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    ID_OD             INTEGER,
    ID_UN             INTEGER,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_TAB_10 PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_10_WARTOSC ON TAB_10 (WARTOSC);
INSERT INTO TAB_10 (ID, KOD, WARTOSC) VALUES (1, '', '- - -');
SET GENERATOR GEN_TAB_10_ID TO 1;

CREATE TABLE TAB_11 (
    ID                INTEGER NOT NULL,
    KOD               VARCHAR(25),
    WARTOSC           VARCHAR(255),
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    ID_OD             INTEGER,
    ID_UN             INTEGER,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_TAB_11 PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_11_WARTOSC ON TAB_11 (WARTOSC);
INSERT INTO TAB_11 (ID, KOD, WARTOSC) VALUES (1, '', '- - -');
SET GENERATOR GEN_TAB_11_ID TO 1;
