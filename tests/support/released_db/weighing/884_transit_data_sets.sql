-- The transit list with its data-set flag: ZESTAWY = 1 (the weighing window in its
-- first or single mode) lists the data sets whose plate or trailer holds the search
-- text, each with the open first weighing made with it (0 when none) in ID_WAZENIE
-- and its own id in ID_KARTY; ZESTAWY = 0 lists the vehicles in transit as before.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_LISTA_TRANZYT (
    TEKST    VARCHAR(1020),
    ZESTAWY  INTEGER)
RETURNS (
    ID                     INTEGER,
    NR_WAZENIA             VARCHAR(25),
    DATA_WJAZD             TIMESTAMP,
    REJESTRACJA_SAMOCHODU  VARCHAR(200),
    NR_NACZEPY             VARCHAR(200),
    CIEZAR_WJAZD           DECIMAL(18, 2),
    WARTOSC1               VARCHAR(1020),
    NAZWA_FIRMY            VARCHAR(1020),
    NAZWA_WAGI             VARCHAR(100),
    DSD_WJAZD              INTEGER,
    NR_WAGI                INTEGER,
    ID_ZESTAWU             VARCHAR(200),
    ID_WAZENIE             INTEGER,
    ID_KARTY               INTEGER)
AS
BEGIN
    IF (COALESCE(ZESTAWY, 0) = 1) THEN
    BEGIN
        FOR SELECT K.ID, K.NR_REJESTRACYJNY, K.NR_NACZEPY, T1.WARTOSC, C.NAZWA_FIRMY, K.ID_ZESTAWU,
                   K.DATA_MODYFIKACJI
              FROM KARTY K
              LEFT JOIN TAB_1 T1 ON T1.ID = K.ID_TAB_1
              LEFT JOIN KLIENCI C ON C.ID = K.ID_KLIENT
             WHERE K.USUNIETY = 0
               AND (K.AKTYWNA_DO IS NULL OR K.AKTYWNA_DO >= CURRENT_TIMESTAMP)
               AND (COALESCE(:TEKST, '') = '' OR K.NR_REJESTRACYJNY CONTAINING :TEKST
                    OR K.NR_NACZEPY CONTAINING :TEKST)
             ORDER BY K.ID
              INTO :ID, :REJESTRACJA_SAMOCHODU, :NR_NACZEPY, :WARTOSC1, :NAZWA_FIRMY, :ID_ZESTAWU, :DATA_WJAZD
        DO
        BEGIN
            ID_KARTY = ID;
            NR_WAZENIA = NULL;
            CIEZAR_WJAZD = NULL;
            NAZWA_WAGI = NULL;
            DSD_WJAZD = NULL;
            NR_WAGI = NULL;
            ID_WAZENIE = 0;
            SELECT FIRST 1 W.ID, W.NR_WAZENIA, W.DATA_WJAZD, W.CIEZAR_WJAZD, W.NR_WAGI
              FROM WAZENIA W
             WHERE W.ID_KARTY_ZBL = :ID_KARTY AND W.RODZ_WAZENIA = 1 AND COALESCE(W.USUNIETY, 0) = 0
             ORDER BY W.ID DESC
              INTO :ID_WAZENIE, :NR_WAZENIA, :DATA_WJAZD, :CIEZAR_WJAZD, :NR_WAGI;
            ID_WAZENIE = COALESCE(ID_WAZENIE, 0);
            SUSPEND;
        END
        EXIT;
    END
    FOR SELECT W.ID, W.NR_WAZENIA, W.DATA_WJAZD, W.REJESTRACJA_SAMOCHODU, W.NR_NACZEPY,
               COALESCE(P.CIEZAR_WJAZD, W.CIEZAR_WJAZD), W.WARTOSC1, W.NAZWA_FIRMY, G.NAZWA, W.DSD_NBR_WJAZD,
               W.NR_WAGI, W.ID, W.ID_KARTY_ZBL
          FROM WAZENIA W
          LEFT JOIN PODZIAL_WAZENIA P ON P.ID = W.ID_PODZIAL_WAZENIA
          LEFT JOIN WAGI G ON G.ID = W.NR_WAGI
         WHERE W.RODZ_WAZENIA = 1 AND COALESCE(W.USUNIETY, 0) = 0
           AND (W.ID_PODZIAL_WAZENIA IS NULL OR W.ID = (SELECT MIN(X.ID) FROM WAZENIA X
                                                         WHERE X.ID_PODZIAL_WAZENIA = W.ID_PODZIAL_WAZENIA
                                                           AND COALESCE(X.USUNIETY, 0) = 0))
           AND (COALESCE(:TEKST, '') = '' OR W.REJESTRACJA_SAMOCHODU CONTAINING :TEKST)
         ORDER BY W.DATA_WJAZD DESC
          INTO :ID, :NR_WAZENIA, :DATA_WJAZD, :REJESTRACJA_SAMOCHODU, :NR_NACZEPY, :CIEZAR_WJAZD, :WARTOSC1,
               :NAZWA_FIRMY, :NAZWA_WAGI, :DSD_WJAZD, :NR_WAGI, :ID_WAZENIE, :ID_KARTY
    DO SUSPEND;
END^

SET TERM ; ^
