-- Waste transfer cards (KPO): one card per transfer of one waste, its four parties,
-- activities, processes, masses (kilograms, exact to the gram) and the weighings it
-- covers. A saved card writes its id and number into its weighings (KPO_ID,
-- KPO_NR_KARTY); a deleted card clears them. Nothing is removed: a deleted card is
-- marked USUNIETY 1 and left out of every list.
--
-- Rules the program leaves to these procedures:
--   - Numbering (PR_GET_KPO_NBR_FOR_NEW): the next running number is one more than the
--     highest NR_IDX of the live cards of the same card type and year, and also of the
--     same sender when ID_KLIENT is above 0 (format "NUMER DLA KLIENTA/ROK") and of the
--     same month when MIESIAC is above 0 (format "NUMER/MIESIĄC/ROK"). The text is
--     "N/YYYY", or "N/MM/YYYY" with a month.
--   - Refusal (PR_KPO_ZAPISZ, NEW_ID -1): a new card whose type, year and number are
--     those of another live card, or a stored card changed to such a number. A weighing
--     that another live card covers is refused by PR_KPO_DODAJ_WAZENIA with the
--     exception EX_KPO_WAZENIE_ZAJETE, so the whole save goes back.
--   - Updating a card drops its weighing lines (their weighings lose the card) before
--     the program sends them again.
--   - What a weighing brings (PR_KPO_POBIERZ_WAZENIE): the waste is the weighing's
--     product (table 1) when that product carries a waste code; the sender is the
--     weighing's customer with its place of activity (ID_DZIALALNOSC); the mass is the
--     net mass; the plate, the weighing number and the receipt type are the weighing's.
--     TRANSPORT_IDX and PLACE_IDX (1..11) name the dictionary table whose record of the
--     weighing is the transporter and the destination place (0: none). GMINA_IDX 2..6
--     names the table whose record of the weighing is the waste's community (its name,
--     province); otherwise the customer's community and province. PROCES_IDX (-1 none)
--     names the table whose record of the weighing gives the recovery and disposal
--     processes (its ID_OD, ID_UN). The card that already covers the weighing, if any,
--     gives ID_KPO and NR_KARTY.
--   - PR_KPO_POBIERZ with ID_KPO_IN 0 finds the live card that covers ID_WAZENIA.
--   - PR_KPO_USUN counts the cards it marked deleted (1, or 0 for a card that is not
--     there or already deleted).
--   - PR_KPO_USUN_WAZENIE (the weighing list's delete of a weighing): a card that still
--     covers another live weighing keeps living and only lets go of the deleted one
--     (its weighings' mass falls by that weighing's); a card left without a live weighing
--     is deleted. RES_COUNTER: 1 a card deleted, 2 a weighing let go, 0 no card.
--   - PR_KPO_SELECT: a card number (not empty) matches any part of the number, letter
--     case ignored, over all dates; JEDNOSTKA 1 gives the masses in Mg (kg / 1000).
--   - PR_KPO_RAPORT: the live cards whose card date falls on the days from DATA_OD to
--     DATA_DO, with the numbers of their weighings joined by ", " (the first 1000
--     characters of them).

CREATE GENERATOR GEN_KPO_ID;
CREATE GENERATOR GEN_KPO_WAZENIA_ID;

CREATE EXCEPTION EX_KPO_WAZENIE_ZAJETE 'The weighing is already on another waste transfer card';

CREATE TABLE KPO (
    ID                             INTEGER NOT NULL,
    NR_KARTY                       VARCHAR(50),
    NR_KARTY_PREFIX                VARCHAR(50),
    TYP_KARTY_ID                   INTEGER,
    NR_IDX                         INTEGER DEFAULT 0,
    ROK                            INTEGER,
    MIESIAC                        INTEGER,
    DZIEN                          INTEGER,
    DATA_MIESIAC                   TIMESTAMP,
    ID_ODPADU                      INTEGER,
    ODPAD_KOD                      VARCHAR(25),
    ODPAD_NAZWA                    VARCHAR(255),
    NIEBEZPIECZNY                  SMALLINT DEFAULT 0,
    ID_PRZEKAZUJACY                INTEGER,
    PRZEKAZUJACY_NAZWA             VARCHAR(255),
    PRZEKAZUJACY_ADRES             VARCHAR(255),
    PRZEKAZUJACY_REGON             VARCHAR(25),
    PRZEKAZUJACY_NIP               VARCHAR(50),
    PRZEKAZUJACY_NR_REJ            VARCHAR(100),
    PRZEKAZUJACY_D_ADRES           VARCHAR(255),
    PRZEKAZUJACY_D_GMINA           VARCHAR(255),
    PRZEKAZUJACY_D_WOJ             VARCHAR(255),
    ID_TRANSPORTUJACY              INTEGER,
    TRANSPORTUJACY_NAZWA           VARCHAR(255),
    TRANSPORTUJACY_ADRES           VARCHAR(255),
    TRANSPORTUJACY_REGON           VARCHAR(25),
    TRANSPORTUJACY_NIP             VARCHAR(50),
    TRANSPORTUJACY_NR_REJ          VARCHAR(100),
    ID_PRZEJMUJACY                 INTEGER,
    PRZEJMUJACY_NAZWA              VARCHAR(255),
    PRZEJMUJACY_ADRES              VARCHAR(255),
    PRZEJMUJACY_REGON              VARCHAR(25),
    PRZEJMUJACY_NIP                VARCHAR(50),
    PRZEJMUJACY_NR_REJ             VARCHAR(100),
    PRZEJMUJACY_D_ADRES            VARCHAR(255),
    PRZEJMUJACY_D_GMINA            VARCHAR(255),
    PRZEJMUJACY_D_WOJ              VARCHAR(255),
    ID_MIEJSCE_PRZEZNACZENIA       INTEGER,
    MIEJSCE_PRZEZNACZENIA_NAZWA    VARCHAR(255),
    MIEJSCE_PRZEZNACZENIA_ADRES    VARCHAR(255),
    NR_REJ                         VARCHAR(50),
    MASA                           NUMERIC(18, 3) DEFAULT 0,
    MASA_WAZEN                     NUMERIC(18, 3) DEFAULT 0,
    ID_PROCES_ODZYSKU              INTEGER,
    KOD_PROCESU_ODZYSKU            VARCHAR(25),
    ID_PROCESU_UNIESZKOD           INTEGER,
    KOD_PROCESU_UNIESZKOD          VARCHAR(25),
    ID_PRZEKAZ_DALEJ               INTEGER,
    ODZYSK_RECYKLING               SMALLINT DEFAULT 2,
    W                              SMALLINT DEFAULT 0,
    ZB                             SMALLINT DEFAULT 0,
    OD                             SMALLINT DEFAULT 0,
    UN                             SMALLINT DEFAULT 0,
    OK                             SMALLINT DEFAULT 0,
    ID_STATUS                      INTEGER,
    ODPADY_MEDYCZNE                SMALLINT DEFAULT 0,
    ODPAD_GMINA                    VARCHAR(255),
    ODPAD_WOJEWODZTWO              VARCHAR(255),
    ODPAD_ID_GMINA                 INTEGER,
    ODPAD_ID_WOJEWODZTWO           INTEGER,
    DRUKUJ_MIESIAC                 SMALLINT DEFAULT 0,
    DATA_DODANIA                   TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY                       SMALLINT DEFAULT 0 NOT NULL,
    ID_USER_USUNAL                 INTEGER,
    CONSTRAINT PK_KPO PRIMARY KEY (ID)
);
CREATE INDEX IX_KPO_DATA ON KPO (DATA_MIESIAC);
CREATE INDEX IX_KPO_ODPAD ON KPO (ID_ODPADU, DATA_MIESIAC);
CREATE INDEX IX_KPO_NUMER ON KPO (TYP_KARTY_ID, ROK, NR_IDX);

CREATE TABLE KPO_WAZENIA (
    ID            INTEGER NOT NULL,
    ID_KPO        INTEGER NOT NULL,
    ID_WAZENIA    INTEGER NOT NULL,
    DATA_WAZENIA  TIMESTAMP,
    MASA          NUMERIC(18, 3) DEFAULT 0,
    NR_REJ        VARCHAR(50),
    NR_CERTYF     VARCHAR(255),
    CONSTRAINT PK_KPO_WAZENIA PRIMARY KEY (ID)
);
CREATE INDEX IX_KPO_WAZENIA_KPO ON KPO_WAZENIA (ID_KPO);
CREATE INDEX IX_KPO_WAZENIA_WGT ON KPO_WAZENIA (ID_WAZENIA);
CREATE INDEX IX_WAZENIA_KPO ON WAZENIA (KPO_ID);
