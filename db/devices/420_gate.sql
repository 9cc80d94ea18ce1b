-- Vehicle passages through the yard gate. Another program (the gate controller)
-- writes them with their photo folders; the station only lists them. KIERUNEK is
-- 1 for an entry and 2 for an exit; SCIEZKA is the photo folder relative to the
-- gate photo folder (KONFIGURACJA key GATE_PHOTO_FOLDER).

CREATE GENERATOR GEN_BRAMA_ID;

CREATE TABLE BRAMA (
    ID                INTEGER NOT NULL,
    NR_REJESTRACYJNY  VARCHAR(200),
    DATA_PRZEJAZDU    TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    KIERUNEK          INTEGER,
    ROZPOZNANO        SMALLINT DEFAULT 0,
    WERYFIKACJA       SMALLINT DEFAULT 0,
    SCIEZKA           VARCHAR(1020),
    NAZWA_WAGI        VARCHAR(200),
    OTWARCIE_RECZNE   SMALLINT DEFAULT 0,
    NR_SZLABANU       SMALLINT DEFAULT 0,
    CONSTRAINT PK_BRAMA PRIMARY KEY (ID)
);

-- The list shows a period newest first: the descending index serves both the
-- period filter and the order.
CREATE DESCENDING INDEX IX_BRAMA_DATA ON BRAMA (DATA_PRZEJAZDU);
