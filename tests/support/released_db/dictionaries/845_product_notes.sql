-- The note lines a product prints on its weighing receipts: up to ten lines per
-- product (NR 0 to 9), each with its on/off mark (STATUS 1 on, 0 off). A line belongs
-- to a stored product: a note for a product the table does not hold is refused, and
-- the lines go with a product that is removed from the table.

CREATE GENERATOR GEN_TAB_1_NOTATKA_ID;

CREATE TABLE TAB_1_NOTATKA (
    ID          INTEGER NOT NULL,
    ID_PRODUKT  INTEGER NOT NULL,
    NR          SMALLINT NOT NULL,
    NOTATKA     VARCHAR(255),
    STATUS      INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_TAB_1_NOTATKA PRIMARY KEY (ID),
    CONSTRAINT UQ_TAB_1_NOTATKA UNIQUE (ID_PRODUKT, NR),
    CONSTRAINT FK_TAB_1_NOTATKA_PRODUKT FOREIGN KEY (ID_PRODUKT) REFERENCES TAB_1 (ID) ON DELETE CASCADE
);

SET TERM ^ ;

-- The stored lines of one product in line order.
CREATE OR ALTER PROCEDURE PR_POBIERZ_NOTATKE (
    ID_PRODUKT_IN INTEGER)
RETURNS (
    ID          INTEGER,
    ID_PRODUKT  INTEGER,
    NR          SMALLINT,
    NOTATKA     VARCHAR(255),
    STATUS      INTEGER)
AS
BEGIN
    FOR SELECT N.ID, N.ID_PRODUKT, N.NR, N.NOTATKA, N.STATUS
          FROM TAB_1_NOTATKA N
         WHERE N.ID_PRODUKT = :ID_PRODUKT_IN
         ORDER BY N.NR
          INTO :ID, :ID_PRODUKT, :NR, :NOTATKA, :STATUS
    DO
        SUSPEND;
END^

-- Stores one line of a product's note: changes the stored line of that number or adds it.
CREATE OR ALTER PROCEDURE PR_ZAPISZ_NOTATKE (
    ID_PRODUKT  INTEGER,
    NR          SMALLINT,
    NOTATKA     VARCHAR(255),
    STATUS      INTEGER)
AS
BEGIN
    UPDATE TAB_1_NOTATKA N
       SET N.NOTATKA = :NOTATKA, N.STATUS = COALESCE(:STATUS, 0)
     WHERE N.ID_PRODUKT = :ID_PRODUKT AND N.NR = :NR;
    IF (ROW_COUNT = 0) THEN
        INSERT INTO TAB_1_NOTATKA (ID, ID_PRODUKT, NR, NOTATKA, STATUS)
        VALUES (NEXT VALUE FOR GEN_TAB_1_NOTATKA_ID, :ID_PRODUKT, :NR, :NOTATKA, COALESCE(:STATUS, 0));
END^

SET TERM ; ^
