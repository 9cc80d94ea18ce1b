-- The entries of waste record cards include the stock operations of the card's waste
-- family, now that the stock registers exist (PR_KEO_SZUKAJ_ELEMENTOW as before for waste
-- transfer cards and weighings).
--
-- Rules for stock operations (element type 3), left to this procedure by the program:
--   - the live operations of the period (by operation date) that belong to no weighing
--     (a weighing's operation is counted as the weighing) and are not switched off, of the
--     card's product or its waste family (as for the other entries);
--   - a source line of a stock process (an issue that feeds the process result) brings OD
--     with the process's recovery process, or UN with its disposal process;
--   - the result of a stock process that generates waste brings W;
--   - every other operation (receipts, issues and transfers entered by hand) brings no
--     activity: it comes unselected, and the operator sets what it was in the entry editor;
--   - an operation has no community: a community card (ID_GMINA_IN not empty) gets none;
--   - NUMER_OPERACJI is the operation's id, OPIS its note, TYP_OPERACJI its type's name;
--   - DODATKOWE 1 gives only those that no live line of a live card holds yet.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_KEO_SZUKAJ_ELEMENTOW (
    ID_KEO_ELEM_IN  INTEGER,
    DODATKOWE       INTEGER,
    DATA_OD         TIMESTAMP,
    DATA_DO         TIMESTAMP,
    ID_PRODUKT      INTEGER,
    ID_MAGAZYN      INTEGER,
    W_IN            INTEGER,
    ZB_IN           INTEGER,
    OD_IN           INTEGER,
    UN_IN           INTEGER,
    OK_IN           INTEGER,
    ID_GMINA_IN     VARCHAR(1000))
RETURNS (
    ID                   INTEGER,
    TYP_ELEMENTU         INTEGER,
    NUMER_OPERACJI       VARCHAR(255),
    DATA                 TIMESTAMP,
    MASA                 NUMERIC(18, 3),
    ID_TYP_OPERACJI      INTEGER,
    TYP_OPERACJI         VARCHAR(255),
    W                    SMALLINT,
    ZB                   SMALLINT,
    OD                   SMALLINT,
    UN                   SMALLINT,
    OK                   SMALLINT,
    ID_KPO               INTEGER,
    ID_WAZENIA           INTEGER,
    ID_MAGAZYN_OPERACJE  INTEGER,
    ID_PRZEKAZ_DALEJ     INTEGER,
    PRZEKAZ_DALEJ        VARCHAR(255),
    ID_PROCES_OD         INTEGER,
    ID_PROCES_UN         INTEGER,
    PROCES_OD            VARCHAR(25),
    PROCES_UN            VARCHAR(25),
    ID_PRODUKT_OUT       INTEGER,
    PRODUKT_KOD_OUT      VARCHAR(50),
    OPIS                 VARCHAR(255),
    W2                   SMALLINT,
    WYD                  SMALLINT,
    ID_PRZYJECIE         INTEGER,
    PRZYJECIE            VARCHAR(255),
    ID_SP_GOSP           INTEGER,
    SP_GOSP              VARCHAR(255))
AS
    DECLARE VARIABLE ODPAD INTEGER;
    DECLARE VARIABLE GMINY VARCHAR(1002);
    DECLARE VARIABLE G INTEGER;
BEGIN
    IF (COALESCE(ID_KEO_ELEM_IN, 0) > 0) THEN
    BEGIN
        FOR SELECT E.ID, E.ID_KPO, E.ID_WAZENIA, E.ID_MAGAZYN_OPERACJE, E.W, E.ZB, E.OD, E.UN, E.OK, E.W2, E.WYD,
                   E.ID_PRZEKAZ_DALEJ, E.PRZEKAZ_DALEJ, E.ID_PROCES_OD, E.ID_PROCES_UN, R.KOD, D.KOD,
                   E.ID_PRODUKT, P.KOD, E.ID_PRZYJECIE, E.PRZYJECIE, E.ID_SP_GOSP, E.SP_GOSP
              FROM KEO_KPO E
              LEFT JOIN PROCESY_ODZYSKU R ON R.ID = E.ID_PROCES_OD
              LEFT JOIN PROCESY_UNIESZKODLIWIANIA D ON D.ID = E.ID_PROCES_UN
              LEFT JOIN TAB_1 P ON P.ID = E.ID_PRODUKT
             WHERE E.ID_KEO_ELEM = :ID_KEO_ELEM_IN AND E.USUNIETY = 0
             ORDER BY E.ID
              INTO :ID, :ID_KPO, :ID_WAZENIA, :ID_MAGAZYN_OPERACJE, :W, :ZB, :OD, :UN, :OK, :W2, :WYD,
                   :ID_PRZEKAZ_DALEJ, :PRZEKAZ_DALEJ, :ID_PROCES_OD, :ID_PROCES_UN, :PROCES_OD, :PROCES_UN,
                   :ID_PRODUKT_OUT, :PRODUKT_KOD_OUT, :ID_PRZYJECIE, :PRZYJECIE, :ID_SP_GOSP, :SP_GOSP
        DO
        BEGIN
            NUMER_OPERACJI = NULL; DATA = NULL; MASA = 0; OPIS = NULL;
            ID_TYP_OPERACJI = -1; TYP_OPERACJI = NULL;
            IF (COALESCE(ID_KPO, 0) > 0) THEN
            BEGIN
                TYP_ELEMENTU = 1;
                SELECT K.NR_KARTY, K.DATA_MIESIAC, K.MASA, K.PRZEJMUJACY_NAZWA FROM KPO K WHERE K.ID = :ID_KPO
                  INTO :NUMER_OPERACJI, :DATA, :MASA, :OPIS;
            END
            ELSE IF (COALESCE(ID_WAZENIA, 0) > 0) THEN
            BEGIN
                TYP_ELEMENTU = 2;
                SELECT W.NR_WAZENIA, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.NETTO, W.TYP_KWITU, W.NAZWA_FIRMY
                  FROM WAZENIA W WHERE W.ID = :ID_WAZENIA
                  INTO :NUMER_OPERACJI, :DATA, :MASA, :ID_TYP_OPERACJI, :OPIS;
            END
            ELSE
            BEGIN
                TYP_ELEMENTU = 3;
                SELECT O.ID, O.DATA_OPERACJI, O.NETTO, O.ID_TYP_WAZENIA, T.NAZWA, O.NOTATKA
                  FROM MAGAZYN_OPERACJE O
                  LEFT JOIN MAGAZYN_TYPY_OPERACJI T ON T.ID = O.ID_TYP_WAZENIA
                 WHERE O.ID = :ID_MAGAZYN_OPERACJE
                  INTO :NUMER_OPERACJI, :DATA, :MASA, :ID_TYP_OPERACJI, :TYP_OPERACJI, :OPIS;
            END
            SUSPEND;
        END
        EXIT;
    END

    SELECT P.ID_ODPADU FROM TAB_1 P WHERE P.ID = :ID_PRODUKT INTO :ODPAD;
    ODPAD = COALESCE(ODPAD, 0);
    GMINY = ',' || TRIM(COALESCE(ID_GMINA_IN, '')) || ',';

    -- 1: the waste transfer cards of the period.
    FOR SELECT K.ID, K.NR_KARTY, K.DATA_MIESIAC, K.MASA, K.W, K.ZB, K.OD, K.UN, K.OK, K.ID_PRZEKAZ_DALEJ, T.OPIS,
               K.ID_PROCES_ODZYSKU, K.ID_PROCESU_UNIESZKOD, K.KOD_PROCESU_ODZYSKU, K.KOD_PROCESU_UNIESZKOD,
               P.ID, P.KOD, K.PRZEJMUJACY_NAZWA, K.ODPAD_ID_GMINA
          FROM KPO K
          JOIN TAB_1 P ON P.ID = K.ID_ODPADU
          LEFT JOIN PRZEKAZANIE_ODPADU T ON T.ID = K.ID_PRZEKAZ_DALEJ
         WHERE K.USUNIETY = 0 AND K.DATA_MIESIAC >= :DATA_OD AND K.DATA_MIESIAC <= :DATA_DO
           AND (P.ID = :ID_PRODUKT
                OR (:ODPAD > 0 AND (P.ID_ODPADU = :ODPAD
                                    OR P.ID_ODPADU IN (SELECT O.ID FROM ODPADY O WHERE O.ID_PARENT = :ODPAD))))
         ORDER BY K.DATA_MIESIAC, K.ID
          INTO :ID_KPO, :NUMER_OPERACJI, :DATA, :MASA, :W, :ZB, :OD, :UN, :OK, :ID_PRZEKAZ_DALEJ, :PRZEKAZ_DALEJ,
               :ID_PROCES_OD, :ID_PROCES_UN, :PROCES_OD, :PROCES_UN, :ID_PRODUKT_OUT, :PRODUKT_KOD_OUT, :OPIS, :G
    DO
    BEGIN
        IF ((GMINY = ',,' OR POSITION(',' || COALESCE(G, 0) || ',' IN GMINY) > 0)
            AND (COALESCE(DODATKOWE, 0) = 0
                 OR NOT EXISTS (SELECT 1 FROM KEO_KPO E JOIN KEO_ELEM L ON L.ID = E.ID_KEO_ELEM
                                 JOIN KEO C ON C.ID = L.ID_KEO
                                WHERE E.ID_KPO = :ID_KPO AND E.USUNIETY = 0 AND L.USUNIETY = 0 AND C.USUNIETY = 0))) THEN
        BEGIN
            ID = 0; TYP_ELEMENTU = 1; ID_WAZENIA = NULL; ID_MAGAZYN_OPERACJE = NULL;
            ID_TYP_OPERACJI = -1; TYP_OPERACJI = NULL; W2 = 0; WYD = 0;
            ID_PRZYJECIE = IIF(COALESCE(ZB, 0) > 0, 1, 0); PRZYJECIE = NULL; ID_SP_GOSP = 0; SP_GOSP = NULL;
            SUSPEND;
        END
    END

    -- 2: the weighings of the period that no card covers.
    FOR SELECT W.ID, W.NR_WAZENIA, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.NETTO, W.TYP_KWITU,
               P.ID, P.KOD, W.NAZWA_FIRMY, C.ID_GMINA
          FROM WAZENIA W
          JOIN TAB_1 P ON P.ID = W.ID_TAB_1
          LEFT JOIN KLIENCI C ON C.ID = W.ID_KLIENT
         WHERE COALESCE(W.USUNIETY, 0) = 0 AND COALESCE(W.KPO_ID, 0) = 0 AND COALESCE(W.NETTO, 0) <> 0
           AND W.DATA_WJAZD <= :DATA_DO
           AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) >= :DATA_OD AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) <= :DATA_DO
           AND (P.ID = :ID_PRODUKT
                OR (:ODPAD > 0 AND (P.ID_ODPADU = :ODPAD
                                    OR P.ID_ODPADU IN (SELECT O.ID FROM ODPADY O WHERE O.ID_PARENT = :ODPAD))))
         ORDER BY 3, W.ID
          INTO :ID_WAZENIA, :NUMER_OPERACJI, :DATA, :MASA, :ID_TYP_OPERACJI, :ID_PRODUKT_OUT, :PRODUKT_KOD_OUT,
               :OPIS, :G
    DO
    BEGIN
        IF ((GMINY = ',,' OR POSITION(',' || COALESCE(G, 0) || ',' IN GMINY) > 0)
            AND (COALESCE(DODATKOWE, 0) = 0
                 OR NOT EXISTS (SELECT 1 FROM KEO_KPO E JOIN KEO_ELEM L ON L.ID = E.ID_KEO_ELEM
                                 JOIN KEO C ON C.ID = L.ID_KEO
                                WHERE E.ID_WAZENIA = :ID_WAZENIA AND E.USUNIETY = 0 AND L.USUNIETY = 0
                                  AND C.USUNIETY = 0))) THEN
        BEGIN
            ID = 0; TYP_ELEMENTU = 2; ID_KPO = NULL; ID_MAGAZYN_OPERACJE = NULL; TYP_OPERACJI = NULL;
            W = IIF(COALESCE(W_IN, 0) > 0, 1, 0); ZB = IIF(COALESCE(ZB_IN, 0) > 0, 1, 0);
            OK = IIF(COALESCE(OK_IN, 0) > 0, 1, 0); OD = 0; UN = 0;
            ID_PRZEKAZ_DALEJ = 0; PRZEKAZ_DALEJ = NULL; ID_PROCES_OD = 0; ID_PROCES_UN = 0;
            PROCES_OD = NULL; PROCES_UN = NULL; W2 = 0; WYD = 0;
            ID_PRZYJECIE = 0; PRZYJECIE = NULL; ID_SP_GOSP = 0; SP_GOSP = NULL;
            SUSPEND;
        END
    END

    -- 3: the stock operations of the period that are no weighing's.
    FOR SELECT O.ID, O.DATA_OPERACJI, O.NETTO, O.ID_TYP_WAZENIA, T.NAZWA, O.NOTATKA, O.ID_CHILD,
               PR.ID_OD, PR.ID_UN, PR.IS_W, R.KOD, D.KOD, P.ID, P.KOD
          FROM MAGAZYN_OPERACJE O
          JOIN TAB_1 P ON P.ID = O.ID_PRODUKT
          LEFT JOIN MAGAZYN_TYPY_OPERACJI T ON T.ID = O.ID_TYP_WAZENIA
          LEFT JOIN MAGAZYN_PROCES PR ON PR.ID = O.ID_MAGAZYN_PROCES AND PR.USUNIETY = 0
          LEFT JOIN PROCESY_ODZYSKU R ON R.ID = PR.ID_OD
          LEFT JOIN PROCESY_UNIESZKODLIWIANIA D ON D.ID = PR.ID_UN
         WHERE O.USUNIETY = 0 AND O.WYLACZONE = 0 AND O.ID_WAZENIA IS NULL AND O.NETTO <> 0
           AND O.DATA_OPERACJI >= :DATA_OD AND O.DATA_OPERACJI <= :DATA_DO
           AND :GMINY = ',,'
           AND (P.ID = :ID_PRODUKT
                OR (:ODPAD > 0 AND (P.ID_ODPADU = :ODPAD
                                    OR P.ID_ODPADU IN (SELECT O2.ID FROM ODPADY O2 WHERE O2.ID_PARENT = :ODPAD))))
         ORDER BY O.DATA_OPERACJI, O.ID
          INTO :ID_MAGAZYN_OPERACJE, :DATA, :MASA, :ID_TYP_OPERACJI, :TYP_OPERACJI, :OPIS, :G,
               :ID_PROCES_OD, :ID_PROCES_UN, :W, :PROCES_OD, :PROCES_UN, :ID_PRODUKT_OUT, :PRODUKT_KOD_OUT
    DO
    BEGIN
        IF (COALESCE(DODATKOWE, 0) = 0
            OR NOT EXISTS (SELECT 1 FROM KEO_KPO E JOIN KEO_ELEM L ON L.ID = E.ID_KEO_ELEM
                            JOIN KEO C ON C.ID = L.ID_KEO
                           WHERE E.ID_MAGAZYN_OPERACJE = :ID_MAGAZYN_OPERACJE AND E.USUNIETY = 0
                             AND L.USUNIETY = 0 AND C.USUNIETY = 0)) THEN
        BEGIN
            ID = 0; TYP_ELEMENTU = 3; ID_KPO = NULL; ID_WAZENIA = NULL;
            NUMER_OPERACJI = CAST(ID_MAGAZYN_OPERACJE AS VARCHAR(20));
            -- A source line of a stock process (it feeds the process result) was recovered or
            -- disposed of by that process; the result of a process that generates waste is W.
            IF (G IS NOT NULL) THEN
            BEGIN
                OD = IIF(COALESCE(ID_PROCES_OD, 0) > 0, 1, 0);
                UN = IIF(COALESCE(ID_PROCES_UN, 0) > 0, 1, 0);
                W = 0;
            END
            ELSE
            BEGIN
                OD = 0; UN = 0; W = IIF(COALESCE(W, 0) > 0, 1, 0);
                ID_PROCES_OD = 0; ID_PROCES_UN = 0; PROCES_OD = NULL; PROCES_UN = NULL;
            END
            IF (OD = 0) THEN
            BEGIN
                ID_PROCES_OD = 0; PROCES_OD = NULL;
            END
            IF (UN = 0) THEN
            BEGIN
                ID_PROCES_UN = 0; PROCES_UN = NULL;
            END
            ZB = 0; OK = 0; W2 = 0; WYD = 0;
            ID_PRZEKAZ_DALEJ = 0; PRZEKAZ_DALEJ = NULL;
            ID_PRZYJECIE = 0; PRZYJECIE = NULL; ID_SP_GOSP = 0; SP_GOSP = NULL;
            SUSPEND;
        END
    END
END^

SET TERM ; ^
