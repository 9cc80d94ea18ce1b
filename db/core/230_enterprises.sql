-- The station's own enterprises (the sellers that head receipts, invoices and waste
-- documents). Enterprise 1 comes with the database and cannot be deleted. Rows that
-- documents refer to are marked deleted instead of removed; PR_CMP_DEL refuses them.

CREATE GENERATOR GEN_LICENCJA_ID;

CREATE TABLE LICENCJA (
    ID               INTEGER NOT NULL,
    NAZWA_FIRMY      VARCHAR(255),
    KROTKA_NAZWA     VARCHAR(25),
    ADRES            VARCHAR(255),
    KOD_POCZTOWY     VARCHAR(255),
    TEL              VARCHAR(255),
    FAX              VARCHAR(255),
    NIP              VARCHAR(255),
    BANK             VARCHAR(255),
    KONTO            VARCHAR(255),
    REGON            VARCHAR(50),
    WOJEWODZTWO      VARCHAR(255),
    MIEJSCOWOSC      VARCHAR(255),
    KOD_POCZ         VARCHAR(50),
    NR_LOKALU        VARCHAR(50),
    NR_DOMU          VARCHAR(50),
    ULICA            VARCHAR(255),
    WYDRUK_LINIA_1   VARCHAR(255),
    WYDRUK_LINIA_2   VARCHAR(255),
    WYDRUK_LINIA_3   VARCHAR(255),
    WYDRUK_LINIA_4   VARCHAR(255),
    WYDRUK_LINIA_5   VARCHAR(255),
    WYDRUK_LINIA_6   VARCHAR(255),
    WYDRUK_WLACZONY  SMALLINT DEFAULT 0,
    CONSTRAINT PK_LICENCJA PRIMARY KEY (ID)
);

INSERT INTO LICENCJA (ID, NAZWA_FIRMY) VALUES (1, '');
SET GENERATOR GEN_LICENCJA_ID TO 1;
