-- Merging two stored weighings into one two-pass weighing and undoing it, the pairs
-- (links) between weighings, the stored versions of an edited weighing and whether a
-- weighing was sent.
--
-- A merge keeps the first weighing, which gets the second one's pass as its exit,
-- and marks the second deleted. What the merge changed in the first weighing is kept
-- in WAZENIA_POLACZONE, so the merge can be undone: the first weighing gets back its
-- own values and the second one is no longer deleted.
--
-- A pair links weighings through WAZENIA.LACZ_ID_WAZENIA: a pair of two weighings
-- (one join each) names each other; weighings assigned to one weighing (many joins)
-- name it. WAZENIA_LACZENIE keeps who linked or unlinked what, and when.

CREATE GENERATOR GEN_WAZENIA_POLACZONE_ID;
CREATE GENERATOR GEN_WAZENIA_LACZENIE_ID;

CREATE TABLE WAZENIA_POLACZONE (
    ID                        INTEGER NOT NULL,
    ID_WAZENIA                INTEGER NOT NULL,
    ID_WAZENIA_2              INTEGER NOT NULL,
    DATA                      TIMESTAMP,
    ID_USER                   INTEGER,
    RODZ_WAZENIA              SMALLINT,
    CIEZAR_WYJAZD             DECIMAL(18, 2),
    DATA_WYJAZD               TIMESTAMP,
    DSD_NBR_WYJAZD            INTEGER,
    NR_WAGI_WYJAZD            INTEGER,
    TARA_SAMOCHODU            DECIMAL(18, 2),
    NETTO                     DECIMAL(18, 2),
    NETTO_BEZ_ZANIECZYSZCZEN  DECIMAL(18, 2),
    NETTO_BEZ_OPAKOWAN        DECIMAL(18, 2),
    REJESTRACJA_SAMOCHODU     VARCHAR(50),
    ID_OPERATOR_WYJAZD        INTEGER,
    USUNIETY                  SMALLINT DEFAULT 0,
    CONSTRAINT PK_WAZENIA_POLACZONE PRIMARY KEY (ID)
);
CREATE INDEX IX_WAZENIA_POLACZONE_WGT ON WAZENIA_POLACZONE (ID_WAZENIA);

CREATE TABLE WAZENIA_LACZENIE (
    ID            INTEGER NOT NULL,
    ID_WAZENIA_1  INTEGER,
    ID_WAZENIA_2  INTEGER NOT NULL,
    ID_USER       INTEGER,
    DATA          TIMESTAMP,
    USUNIETY      SMALLINT DEFAULT 0,
    CONSTRAINT PK_WAZENIA_LACZENIE PRIMARY KEY (ID)
);
CREATE INDEX IX_WAZENIA_LACZENIE_2 ON WAZENIA_LACZENIE (ID_WAZENIA_2);
CREATE INDEX IX_WAZENIA_LACZ_ID ON WAZENIA (LACZ_ID_WAZENIA);

CREATE EXCEPTION EX_WAZENIE_NIE_DO_PAROWANIA 'A weighing cannot be paired with itself or with a weighing that does not exist';
