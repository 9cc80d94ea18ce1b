-- Types of waste transfer cards (name, description). Deleting marks a type deleted
-- (USUNIETE 1): cards already written keep their type.

CREATE GENERATOR GEN_KPO_TYPY_KART_ID;

CREATE TABLE KPO_TYPY_KART (
    ID       INTEGER NOT NULL,
    NAZWA    VARCHAR(255),
    OPIS     VARCHAR(255),
    AKTYWNE  SMALLINT DEFAULT 1,
    USUNIETE SMALLINT DEFAULT 0,
    CONSTRAINT PK_KPO_TYPY_KART PRIMARY KEY (ID)
);
