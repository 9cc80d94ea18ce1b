-- What the invoice window reads besides the invoice data module: the invoice report
-- (FV_RAPORT), the rows of the national invoice tax file (FV_POBIERZ_DO_JPK), and the
-- list of the station's fiscal receipts with their lines (PR_PARAGON_SELECT,
-- PR_PARAGON_DETAL_SELECT).
--
-- Corrections. A correction's lines hold the state after the correction, each naming
-- the line it corrects (ID_POZYCJA_FV_PARENT); a line the correction removes has no
-- line in it. What a correction adds to a report or to the tax file is its difference
-- from the corrected invoice: the sums of its live lines minus those of the corrected
-- invoice's live lines, and in the tax file one row per changed line (a removed line as
-- its value with the sign turned).

-- Fiscal receipts. A receipt belongs to the weighing it was printed for (its customer
-- and its invoice come from there) and has its printed lines.
ALTER TABLE PARAGONY ADD ID_WAZENIA INTEGER;
CREATE INDEX IX_PARAGONY_DATA ON PARAGONY (DATA);

CREATE GENERATOR GEN_PARAGONY_POZYCJE_ID;

CREATE TABLE PARAGONY_POZYCJE (
    ID          INTEGER NOT NULL,
    ID_PARAGON  INTEGER NOT NULL,
    LP          INTEGER,
    NAZWA       VARCHAR(1020),
    CENA_JEDN   DECIMAL(18, 5) DEFAULT 0,
    ILOSC       DECIMAL(18, 4) DEFAULT 0,
    SUMA        DECIMAL(18, 2) DEFAULT 0,
    VAT         INTEGER DEFAULT 0,
    PTU         CHAR(4),
    USUNIETY    SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_PARAGONY_POZYCJE PRIMARY KEY (ID),
    CONSTRAINT FK_PARAGONY_POZYCJE_PAR FOREIGN KEY (ID_PARAGON) REFERENCES PARAGONY (ID)
);
CREATE INDEX IX_PARAGONY_POZYCJE_PAR ON PARAGONY_POZYCJE (ID_PARAGON);

SET TERM ^ ;

-- The invoices issued in the period (DATA_OD to DATA_DO, both included) in one currency,
-- of one customer (ID_KLIENT_IN above 0) and one payment kind (FORMA_PLATNOSCI_IN 0 or
-- above); VAT and RR invoices and corrections, by issue date. SUMA_NETTO, SUMA_VAT and
-- SUMA_DO_ZAPLATY of a correction are its differences.
CREATE OR ALTER PROCEDURE FV_RAPORT (
    DATA_OD             TIMESTAMP,
    DATA_DO             TIMESTAMP,
    ID_KLIENT_IN        INTEGER,
    FORMA_PLATNOSCI_IN  INTEGER,
    ID_WALUTA_IN        INTEGER)
RETURNS (
    ID               INTEGER,
    NR_FAKTURY       VARCHAR(50),
    DATA_FAKTURY     TIMESTAMP,
    FORMA_ZAPLATY    INTEGER,
    PRZELEW_DNI      INTEGER,
    ID_KLIENT        INTEGER,
    KLIENT_NAZWA     VARCHAR(255),
    KLIENT_ADRES     VARCHAR(255),
    SUMA_NETTO       DECIMAL(18, 2),
    SUMA_VAT         DECIMAL(18, 2),
    SUMA_DO_ZAPLATY  DECIMAL(18, 2))
AS
    DECLARE ID_NAD INTEGER;
    DECLARE NETTO_NAD DECIMAL(18, 2);
    DECLARE VAT_NAD DECIMAL(18, 2);
    DECLARE BRUTTO_NAD DECIMAL(18, 2);
BEGIN
    FOR SELECT F.ID, F.NR_FAKTURY, F.DATA_FAKTURY, COALESCE(F.FORMA_ZAPLATY, 0), COALESCE(F.PRZELEW_DNI, 0),
               F.ID_KLIENT, F.KLIENT_NAZWA, F.KLIENT_ADRES, COALESCE(F.SUMA_DO_ZAPLATY, 0),
               COALESCE(F.ID_FAKTURY_NAD, 0)
          FROM FAKTURY F
         WHERE F.USUNIETY = 0
           AND F.DATA_FAKTURY BETWEEN :DATA_OD AND :DATA_DO
           AND COALESCE(F.ID_WALUTA, 0) = COALESCE(:ID_WALUTA_IN, 0)
           AND (COALESCE(:ID_KLIENT_IN, 0) <= 0 OR F.ID_KLIENT = :ID_KLIENT_IN)
           AND (COALESCE(:FORMA_PLATNOSCI_IN, -1) < 0 OR COALESCE(F.FORMA_ZAPLATY, 0) = :FORMA_PLATNOSCI_IN)
         ORDER BY F.DATA_FAKTURY, F.ID
          INTO :ID, :NR_FAKTURY, :DATA_FAKTURY, :FORMA_ZAPLATY, :PRZELEW_DNI, :ID_KLIENT, :KLIENT_NAZWA,
               :KLIENT_ADRES, :SUMA_DO_ZAPLATY, :ID_NAD
    DO
    BEGIN
        SELECT COALESCE(SUM(P.CENA_NETTO), 0), COALESCE(SUM(P.VAT_WARTOSC), 0)
          FROM FAKTURY_POZYCJE P
         WHERE P.ID_FAKTURA = :ID AND P.USUNIETY = 0
          INTO :SUMA_NETTO, :SUMA_VAT;
        IF (ID_NAD > 0) THEN
        BEGIN
            SELECT COALESCE(SUM(P.CENA_NETTO), 0), COALESCE(SUM(P.VAT_WARTOSC), 0)
              FROM FAKTURY_POZYCJE P
             WHERE P.ID_FAKTURA = :ID_NAD AND P.USUNIETY = 0
              INTO :NETTO_NAD, :VAT_NAD;
            SELECT COALESCE(N.SUMA_DO_ZAPLATY, 0) FROM FAKTURY N WHERE N.ID = :ID_NAD INTO :BRUTTO_NAD;
            SUMA_NETTO = SUMA_NETTO - NETTO_NAD;
            SUMA_VAT = SUMA_VAT - VAT_NAD;
            SUMA_DO_ZAPLATY = SUMA_DO_ZAPLATY - COALESCE(BRUTTO_NAD, 0);
        END
        SUSPEND;
    END
END^

-- The rows of the invoice tax file: the VAT invoices and their corrections issued in the
-- period (RR invoices are purchase documents and stay out), by issue date, one row per
-- line with the invoice's columns, the rows of one invoice together. ID_WALUTA is the
-- invoice's currency; the caller chooses one. A correction's rows are its differences
-- (see above); a line it leaves as it was is not sent.
CREATE OR ALTER PROCEDURE FV_POBIERZ_DO_JPK (
    DATA_OD  TIMESTAMP,
    DATA_DO  TIMESTAMP)
RETURNS (
    ID                   INTEGER,
    ID_WALUTA            INTEGER,
    DATA_FAKTURY         TIMESTAMP,
    DATA_SPRZEDAZY       TIMESTAMP,
    DATA_FAKTURY_NAD     TIMESTAMP,
    NR_FAKTURY           VARCHAR(50),
    NR_FAKTURY_NAD       VARCHAR(50),
    ID_FAKTURY_NAD       INTEGER,
    KLIENT_NAZWA         VARCHAR(255),
    KLIENT_ADRES         VARCHAR(255),
    KLIENT_POCZTA        VARCHAR(255),
    KLIENT_NIP           VARCHAR(255),
    SPRZEDAWCA_NAZWA     VARCHAR(255),
    SPRZEDAWCA_ADRES     VARCHAR(255),
    SPRZEDAWCA_POCZTA    VARCHAR(255),
    SPRZEDAWCA_NIP       VARCHAR(255),
    OPIS                 VARCHAR(255),
    ID_POZYCJI           INTEGER,
    PRODUKT_NAZWA        VARCHAR(255),
    PRODUKT_KOD          VARCHAR(50),
    PRODUKT_ILOSC        DECIMAL(15, 4),
    JM_STR               VARCHAR(25),
    PRODUKT_CENA_JEDN    DECIMAL(16, 5),
    CENA_NETTO           DECIMAL(18, 2),
    VAT_WARTOSC          DECIMAL(18, 2),
    CENA_BRUTTO          DECIMAL(18, 2),
    VAT_PROCENT          INTEGER,
    ODWROTNE_OBCIAZENIE  INTEGER,
    VAT_TYP              INTEGER)
AS
    DECLARE JM INTEGER;
    DECLARE ID_NAD INTEGER;
    DECLARE ID_POZ_NAD INTEGER;
    DECLARE ILOSC_NAD DECIMAL(15, 4);
    DECLARE NETTO_NAD DECIMAL(18, 2);
    DECLARE VAT_NAD DECIMAL(18, 2);
    DECLARE BRUTTO_NAD DECIMAL(18, 2);
    DECLARE VAT_PROCENT_NAD INTEGER;
    DECLARE VAT_TYP_NAD INTEGER;
BEGIN
    FOR SELECT F.ID, COALESCE(F.ID_WALUTA, 0), F.DATA_FAKTURY, F.DATA_SPRZEDAZY, N.DATA_FAKTURY, F.NR_FAKTURY,
               N.NR_FAKTURY, COALESCE(F.ID_FAKTURY_NAD, 0), F.KLIENT_NAZWA, F.KLIENT_ADRES, F.KLIENT_POCZTA,
               F.KLIENT_NIP, F.SPRZEDAWCA_NAZWA, F.SPRZEDAWCA_ADRES, F.SPRZEDAWCA_POCZTA, F.SPRZEDAWCA_NIP, F.OPIS,
               COALESCE(F.ODWR_OBCIAZ, 0)
          FROM FAKTURY F
          LEFT JOIN FAKTURY N ON N.ID = F.ID_FAKTURY_NAD
         WHERE F.USUNIETY = 0
           AND F.TYP = 0
           AND F.DATA_FAKTURY BETWEEN :DATA_OD AND :DATA_DO
         ORDER BY F.DATA_FAKTURY, F.ID
          INTO :ID, :ID_WALUTA, :DATA_FAKTURY, :DATA_SPRZEDAZY, :DATA_FAKTURY_NAD, :NR_FAKTURY, :NR_FAKTURY_NAD,
               :ID_FAKTURY_NAD, :KLIENT_NAZWA, :KLIENT_ADRES, :KLIENT_POCZTA, :KLIENT_NIP, :SPRZEDAWCA_NAZWA,
               :SPRZEDAWCA_ADRES, :SPRZEDAWCA_POCZTA, :SPRZEDAWCA_NIP, :OPIS, :ODWROTNE_OBCIAZENIE
    DO
    BEGIN
        ID_NAD = ID_FAKTURY_NAD;
        FOR SELECT P.ID, P.PRODUKT_NAZWA, P.PRODUKT_KOD, COALESCE(P.PRODUKT_ILOSC, 0), COALESCE(P.JM, 0),
                   COALESCE(P.PRODUKT_CENA_JEDN, 0), COALESCE(P.CENA_NETTO, 0), COALESCE(P.VAT_WARTOSC, 0),
                   COALESCE(P.CENA_BRUTTO, 0), COALESCE(P.VAT_PROCENT, 0), COALESCE(P.VAT_TYP, 0),
                   COALESCE(P.ID_POZYCJA_FV_PARENT, 0)
              FROM FAKTURY_POZYCJE P
             WHERE P.ID_FAKTURA = :ID AND P.USUNIETY = 0
             ORDER BY P.LP, P.ID
              INTO :ID_POZYCJI, :PRODUKT_NAZWA, :PRODUKT_KOD, :PRODUKT_ILOSC, :JM, :PRODUKT_CENA_JEDN, :CENA_NETTO,
                   :VAT_WARTOSC, :CENA_BRUTTO, :VAT_PROCENT, :VAT_TYP, :ID_POZ_NAD
        DO
        BEGIN
            JM_STR = NULL;
            SELECT FIRST 1 S.KOD_ELEMENTU FROM SLOWNIKI S
             WHERE S.TYP_ELEMENTU = 1 AND S.ID_SLOWNIK = :JM AND S.USUNIETY = 0
              INTO :JM_STR;
            IF (ID_NAD > 0 AND ID_POZ_NAD > 0) THEN
            BEGIN
                SELECT COALESCE(R.PRODUKT_ILOSC, 0), COALESCE(R.CENA_NETTO, 0), COALESCE(R.VAT_WARTOSC, 0),
                       COALESCE(R.CENA_BRUTTO, 0), COALESCE(R.VAT_PROCENT, 0), COALESCE(R.VAT_TYP, 0)
                  FROM FAKTURY_POZYCJE R
                 WHERE R.ID = :ID_POZ_NAD
                  INTO :ILOSC_NAD, :NETTO_NAD, :VAT_NAD, :BRUTTO_NAD, :VAT_PROCENT_NAD, :VAT_TYP_NAD;
                IF (VAT_PROCENT_NAD = VAT_PROCENT AND VAT_TYP_NAD = VAT_TYP) THEN
                BEGIN
                    PRODUKT_ILOSC = PRODUKT_ILOSC - ILOSC_NAD;
                    CENA_NETTO = CENA_NETTO - NETTO_NAD;
                    VAT_WARTOSC = VAT_WARTOSC - VAT_NAD;
                    CENA_BRUTTO = CENA_BRUTTO - BRUTTO_NAD;
                    IF (PRODUKT_ILOSC <> 0 OR CENA_NETTO <> 0 OR VAT_WARTOSC <> 0 OR CENA_BRUTTO <> 0) THEN
                        SUSPEND;
                END
                ELSE
                BEGIN
                    -- A changed rate: the line as it is now, and the line as it was turned out.
                    SUSPEND;
                    SELECT R.PRODUKT_NAZWA, R.PRODUKT_KOD, -COALESCE(R.PRODUKT_ILOSC, 0), COALESCE(R.JM, 0),
                           COALESCE(R.PRODUKT_CENA_JEDN, 0), -COALESCE(R.CENA_NETTO, 0),
                           -COALESCE(R.VAT_WARTOSC, 0), -COALESCE(R.CENA_BRUTTO, 0), COALESCE(R.VAT_PROCENT, 0),
                           COALESCE(R.VAT_TYP, 0)
                      FROM FAKTURY_POZYCJE R
                     WHERE R.ID = :ID_POZ_NAD
                      INTO :PRODUKT_NAZWA, :PRODUKT_KOD, :PRODUKT_ILOSC, :JM, :PRODUKT_CENA_JEDN, :CENA_NETTO,
                           :VAT_WARTOSC, :CENA_BRUTTO, :VAT_PROCENT, :VAT_TYP;
                    SUSPEND;
                END
            END
            ELSE
                SUSPEND;
        END
        -- The lines of the corrected invoice that the correction removed.
        IF (ID_NAD > 0) THEN
            FOR SELECT R.ID, R.PRODUKT_NAZWA, R.PRODUKT_KOD, -COALESCE(R.PRODUKT_ILOSC, 0), COALESCE(R.JM, 0),
                       COALESCE(R.PRODUKT_CENA_JEDN, 0), -COALESCE(R.CENA_NETTO, 0), -COALESCE(R.VAT_WARTOSC, 0),
                       -COALESCE(R.CENA_BRUTTO, 0), COALESCE(R.VAT_PROCENT, 0), COALESCE(R.VAT_TYP, 0)
                  FROM FAKTURY_POZYCJE R
                 WHERE R.ID_FAKTURA = :ID_NAD AND R.USUNIETY = 0
                   AND NOT EXISTS (SELECT 1 FROM FAKTURY_POZYCJE P
                                    WHERE P.ID_FAKTURA = :ID AND P.USUNIETY = 0 AND P.ID_POZYCJA_FV_PARENT = R.ID)
                 ORDER BY R.LP, R.ID
                  INTO :ID_POZYCJI, :PRODUKT_NAZWA, :PRODUKT_KOD, :PRODUKT_ILOSC, :JM, :PRODUKT_CENA_JEDN,
                       :CENA_NETTO, :VAT_WARTOSC, :CENA_BRUTTO, :VAT_PROCENT, :VAT_TYP
            DO
            BEGIN
                JM_STR = NULL;
                SELECT FIRST 1 S.KOD_ELEMENTU FROM SLOWNIKI S
                 WHERE S.TYP_ELEMENTU = 1 AND S.ID_SLOWNIK = :JM AND S.USUNIETY = 0
                  INTO :JM_STR;
                SUSPEND;
            END
    END
END^

-- The live fiscal receipts of the period (from DATA_START up to, not including, DATA_STOP:
-- a search of whole days passes the midnight after its last day), of one
-- number (NR_PARAGONU_IN above 0) and of one customer (ID_KLIENT_IN above 0: the
-- customer of the receipt's weighing), newest first.
CREATE OR ALTER PROCEDURE PR_PARAGON_SELECT (
    NR_PARAGONU_IN  INTEGER,
    DATA_START      TIMESTAMP,
    DATA_STOP       TIMESTAMP,
    ID_KLIENT_IN    INTEGER)
RETURNS (
    ID            INTEGER,
    NR_PARAGONU   INTEGER,
    CENA_SUMA     DECIMAL(18, 2),
    DATA_DODANIA  TIMESTAMP,
    ID_KLIENT     INTEGER,
    NAZWA_FIRMY   VARCHAR(1020),
    ADRES         VARCHAR(1020),
    KOD_POCZTOWY  VARCHAR(1020),
    NR_FAKTURY    VARCHAR(200))
AS
BEGIN
    FOR SELECT P.ID, P.NR_PARAGONU, P.CENA_SUMA, P.DATA, W.ID_KLIENT, K.NAZWA_FIRMY, K.ADRES, K.KOD_POCZTOWY,
               W.FV_NUMER
          FROM PARAGONY P
          LEFT JOIN WAZENIA W ON W.ID = P.ID_WAZENIA
          LEFT JOIN KLIENCI K ON K.ID = W.ID_KLIENT
         WHERE COALESCE(P.USUNIETY, 0) = 0
           AND P.DATA >= :DATA_START AND P.DATA < :DATA_STOP
           AND (COALESCE(:NR_PARAGONU_IN, 0) <= 0 OR P.NR_PARAGONU = :NR_PARAGONU_IN)
           AND (COALESCE(:ID_KLIENT_IN, 0) <= 0 OR W.ID_KLIENT = :ID_KLIENT_IN)
         ORDER BY P.DATA DESC, P.ID DESC
          INTO :ID, :NR_PARAGONU, :CENA_SUMA, :DATA_DODANIA, :ID_KLIENT, :NAZWA_FIRMY, :ADRES, :KOD_POCZTOWY,
               :NR_FAKTURY
    DO
        SUSPEND;
END^

-- The lines of one receipt in their printed order.
CREATE OR ALTER PROCEDURE PR_PARAGON_DETAL_SELECT (
    ID_IN  INTEGER)
RETURNS (
    ID          INTEGER,
    ID_PARAGON  INTEGER,
    NAZWA       VARCHAR(1020),
    CENA_JEDN   DECIMAL(18, 5),
    ILOSC       DECIMAL(18, 4),
    SUMA        DECIMAL(18, 2),
    VAT         INTEGER,
    PTU         CHAR(4))
AS
BEGIN
    FOR SELECT L.ID, L.ID_PARAGON, L.NAZWA, L.CENA_JEDN, L.ILOSC, L.SUMA, L.VAT, L.PTU
          FROM PARAGONY_POZYCJE L
         WHERE L.ID_PARAGON = :ID_IN AND L.USUNIETY = 0
         ORDER BY L.LP, L.ID
          INTO :ID, :ID_PARAGON, :NAZWA, :CENA_JEDN, :ILOSC, :SUMA, :VAT, :PTU
    DO
        SUSPEND;
END^

SET TERM ; ^
