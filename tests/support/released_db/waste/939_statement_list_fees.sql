-- The statement list takes in the environmental-fee statements (kind 2, without a
-- half-year or quarter) beside the electrical-equipment (1) and quarterly (3) ones.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_SPR_SELECT_LIST (
    ROK_IN  INTEGER,
    TYP_IN  INTEGER)
RETURNS (
    ID                 INTEGER,
    ID_FIRMA_LICENCJA  INTEGER,
    ROK                INTEGER,
    POLROCZE           INTEGER,
    NAZWA_FIRMY        VARCHAR(1020),
    UZYTKOWNIK         VARCHAR(1020),
    TYP                INTEGER)
AS
BEGIN
    FOR SELECT S.ID, S.ID_FIRMA_LICENCJA, S.ROK, S.POLROCZE, L.NAZWA_FIRMY,
               TRIM(COALESCE(U.IMIE, '') || ' ' || COALESCE(U.NAZWISKO, '')), 1
          FROM SPR_ELEKTRO S
          LEFT JOIN LICENCJA L ON L.ID = S.ID_FIRMA_LICENCJA
          LEFT JOIN UZYTKOWNICY U ON U.ID = S.ID_USER
         WHERE S.USUNIETY = 0 AND (COALESCE(:ROK_IN, 0) = 0 OR S.ROK = :ROK_IN)
           AND COALESCE(:TYP_IN, 0) IN (0, 1)
        UNION ALL
        SELECT S.ID, S.ID_FIRMA_LICENCJA, S.ROK, S.KWARTAL, L.NAZWA_FIRMY,
               TRIM(COALESCE(U.IMIE, '') || ' ' || COALESCE(U.NAZWISKO, '')), 3
          FROM SPR_KWARTAL S
          LEFT JOIN LICENCJA L ON L.ID = S.ID_FIRMA_LICENCJA
          LEFT JOIN UZYTKOWNICY U ON U.ID = S.ID_USER
         WHERE S.USUNIETY = 0 AND (COALESCE(:ROK_IN, 0) = 0 OR S.ROK = :ROK_IN)
           AND COALESCE(:TYP_IN, 0) IN (0, 3)
        UNION ALL
        SELECT S.ID, S.ID_FIRMA_LICENCJA, S.ROK, 0, L.NAZWA_FIRMY,
               TRIM(COALESCE(U.IMIE, '') || ' ' || COALESCE(U.NAZWISKO, '')), 2
          FROM SPR_OPLATY_SROD S
          LEFT JOIN LICENCJA L ON L.ID = S.ID_FIRMA_LICENCJA
          LEFT JOIN UZYTKOWNICY U ON U.ID = S.ID_USER
         WHERE S.USUNIETY = 0 AND (COALESCE(:ROK_IN, 0) = 0 OR S.ROK = :ROK_IN)
           AND COALESCE(:TYP_IN, 0) IN (0, 2)
         ORDER BY 3, 7, 4, 1
          INTO :ID, :ID_FIRMA_LICENCJA, :ROK, :POLROCZE, :NAZWA_FIRMY, :UZYTKOWNIK, :TYP
    DO
        SUSPEND;
END^

SET TERM ; ^
