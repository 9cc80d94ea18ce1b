-- Unattended weighing: the open first weighing of a card or a plate, the time of a
-- first weighing, the lists of elements the LCD terminals offer (customers,
-- dictionary entries, enterprises, weighing types, each under a short number),
-- a card's element typed at a terminal, the permit of a card's weighing and the
-- automatic weighings of a vehicle for the reprint window.
--
-- Terminal numbers are compared as numbers: "012" and "12" are one number of a
-- list, and a number outside 1..999 is refused.

CREATE GENERATOR GEN_TERMINAL_LISTA_ID;

CREATE TABLE TERMINAL_LISTA (
    ID                 INTEGER NOT NULL,
    NR_TERMINALA       INTEGER DEFAULT 0,
    ID_TABLICA         INTEGER NOT NULL,
    ID_TAB1            INTEGER NOT NULL,
    NAZWA_PRODUKTU     VARCHAR(255),
    NR_PRODUKTU        VARCHAR(10),
    ID_ODPADU          INTEGER DEFAULT 0,
    POZYCJA_NA_LISCIE  INTEGER DEFAULT 0,
    CONSTRAINT PK_TERMINAL_LISTA PRIMARY KEY (ID)
);
CREATE INDEX IX_TERMINAL_LISTA_TAB ON TERMINAL_LISTA (ID_TABLICA, POZYCJA_NA_LISCIE);

CREATE EXCEPTION EX_TERMINAL_NUMER_POZA_ZAKRESEM 'Numer w terminalu musi byc z zakresu 1..999';
