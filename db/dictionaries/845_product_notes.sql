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
