-- The event log: who did what at which station. Rows are only ever added.
-- TYP is the event category the program writes, RODZAJ its severity (1 success,
-- 2 failed login, 3 application error). ID_WAZENIA is filled for weighing edits
-- (category 4, whose details are the weighing id).

CREATE GENERATOR GEN_LOGS_ID;

CREATE TABLE LOGS (
    ID             INTEGER NOT NULL,
    DATA           TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    TYP            SMALLINT,
    RODZAJ         SMALLINT,
    LOG_1          VARCHAR(255),
    LOG_2          VARCHAR(255),
    ID_UZYTKOWNIK  INTEGER,
    UZYTKOWNIK     VARCHAR(255),
    KOMPUTER       VARCHAR(255),
    ID_WAZENIA     INTEGER,
    ID_WAGI        INTEGER,
    CONSTRAINT PK_LOGS PRIMARY KEY (ID)
);

CREATE DESCENDING INDEX IX_LOGS_DATA ON LOGS (DATA);
