-- The grain analysers of the site, shared by all its stations: an analyser that
-- writes result files into a folder (RODZAJ 0) or an analyser data server over
-- TCP (RODZAJ 1). Whether a station uses one is kept in that station's own file;
-- the order of the analysers (KOLEJNOSC) is the order of their settings tabs. A
-- deleted analyser stays as a row marked USUNIETY and is no longer listed.

CREATE GENERATOR GEN_ANALIZATORY_ID;

CREATE TABLE ANALIZATORY (
    ID                INTEGER NOT NULL,
    NAZWA             VARCHAR(150),
    RODZAJ            SMALLINT DEFAULT 0 NOT NULL,
    FOLDER            VARCHAR(1000),
    FSA_IP            VARCHAR(25),
    FSA_PORT          VARCHAR(25),
    KOLEJNOSC         INTEGER DEFAULT 0 NOT NULL,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_ANALIZATORY PRIMARY KEY (ID)
);

CREATE EXCEPTION EX_ANALIZATOR_BRAK 'The grain analyser does not exist';
