-- The queue of automatic e-mails (kind 1: an LCD terminal's printer is out of
-- paper). A message is due while it is not sent. A notice queued again for the
-- same kind and recipients is not stored twice: not while one is still waiting,
-- nor within the repeat interval (minutes) after one was sent.

CREATE GENERATOR GEN_EMAIL_ID;

CREATE TABLE EMAIL (
    ID               INTEGER NOT NULL PRIMARY KEY,
    TYP              INTEGER NOT NULL,
    TEMAT            VARCHAR(255),
    TRESC            VARCHAR(4000),
    ODBIORCA         VARCHAR(1000),
    DATA_DODANIA     TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    DATA_DO_WYSLANIA TIMESTAMP,
    DATA_WYSLANIA    TIMESTAMP,
    WYSLANO          SMALLINT DEFAULT 0 NOT NULL,
    INTERWAL_MIN     INTEGER DEFAULT 0 NOT NULL,
    ID_USER          INTEGER
);
CREATE INDEX EMAIL_DUE ON EMAIL (WYSLANO, TYP);
