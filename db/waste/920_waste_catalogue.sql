-- The waste catalogue and the process catalogues of the waste cards.
--
-- ODPADY holds the waste classification as a tree: the twenty groups (no parent),
-- their subgroups ("19 12"), the waste codes ("19 12 02") and the sub-waste codes an
-- operator adds below a code ("19 12 02 A"). NIEBEZPIECZNY 1 marks a hazardous waste
-- (its code carries "*" in the act). The codes the station weighs are moved into the
-- products (TAB_1, ID_ODPADU pointing at the catalogue entry).
--
-- The process catalogues: recovery R1-R13 (PROCESY_ODZYSKU) and disposal D1-D15
-- (PROCESY_UNIESZKODLIWIANIA) of the waste act's annexes, each process Rn or Dn stored
-- with id n, so that a statement that sends "D5" sends 5; and the kinds of further
-- transfer of a waste (PRZEKAZANIE_ODPADU). Kind 1 is the transfer on a waste transfer
-- card: the record cards list that card's number and store the text "Z" for it.
--
-- Rules the windows leave to these procedures:
--   - PR_ODPAD_DODAJ_DO_PRODUKTOW: a code (level 2 or 3) already moved gives the same
--     product again, undeleted; a new product takes the code (with "*" after a hazardous
--     code when EXTRA_KOD is 1) as KOD and the description as WARTOSC.
--   - PR_ODPAD_DEL_FROM_TAB1: a product that a weighing or a card uses stays (BLOKADA 1);
--     any other product of the list is marked deleted.
--   - PR_ODPAD_CHECK_NEW: ID of another live entry with that code, else 0.
--   - PR_ODPAD_DODAJ_PODODPAD: only hand-made sub-waste codes (a parent that is a waste
--     code) are added, renamed or deleted; a delete is refused (-1) while a live
--     weighing uses a product of that code; 0 for anything else refused.

CREATE GENERATOR GEN_ODPADY_ID;
CREATE GENERATOR GEN_PRZEKAZANIE_ODPADU_ID;

CREATE TABLE ODPADY (
    ID             INTEGER NOT NULL,
    ID_PARENT      INTEGER DEFAULT 0 NOT NULL,
    KOD            VARCHAR(25) NOT NULL,
    NAZWA          VARCHAR(1000),
    NIEBEZPIECZNY  SMALLINT DEFAULT 0 NOT NULL,
    KOLEJNOSC      INTEGER DEFAULT 0 NOT NULL,
    ZUZYTY_SPRZET  SMALLINT DEFAULT 0 NOT NULL,
    RECZNY         SMALLINT DEFAULT 0 NOT NULL,
    USUNIETY       SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_ODPADY PRIMARY KEY (ID)
);
CREATE INDEX IX_ODPADY_PARENT ON ODPADY (ID_PARENT, KOLEJNOSC);
CREATE INDEX IX_ODPADY_KOD ON ODPADY (KOD);
CREATE INDEX IX_TAB_1_ODPAD ON TAB_1 (ID_ODPADU);

CREATE TABLE PROCESY_ODZYSKU (
    ID    INTEGER NOT NULL,
    KOD   VARCHAR(25) NOT NULL,
    OPIS  VARCHAR(1000),
    CONSTRAINT PK_PROCESY_ODZYSKU PRIMARY KEY (ID)
);

CREATE TABLE PROCESY_UNIESZKODLIWIANIA (
    ID    INTEGER NOT NULL,
    KOD   VARCHAR(25) NOT NULL,
    OPIS  VARCHAR(1000),
    CONSTRAINT PK_PROCESY_UNIESZKODLIWIANIA PRIMARY KEY (ID)
);

CREATE TABLE PRZEKAZANIE_ODPADU (
    ID    INTEGER NOT NULL,
    KOD   VARCHAR(25),
    OPIS  VARCHAR(255),
    CONSTRAINT PK_PRZEKAZANIE_ODPADU PRIMARY KEY (ID)
);

-- Recovery processes (annex 1 to the waste act).
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (1, 'R1', 'Wykorzystanie głównie jako paliwa lub innego środka wytwarzania energii');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (2, 'R2', 'Odzysk/regeneracja rozpuszczalników');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (3, 'R3', 'Recykling lub odzysk substancji organicznych, które nie są stosowane jako rozpuszczalniki (w tym kompostowanie i inne biologiczne procesy przekształcania)');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (4, 'R4', 'Recykling lub odzysk metali i związków metali');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (5, 'R5', 'Recykling lub odzysk innych materiałów nieorganicznych');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (6, 'R6', 'Regeneracja kwasów lub zasad');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (7, 'R7', 'Odzysk składników stosowanych do redukowania zanieczyszczeń');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (8, 'R8', 'Odzysk składników z katalizatorów');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (9, 'R9', 'Powtórna rafinacja oleju lub inne sposoby ponownego wykorzystania oleju');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (10, 'R10', 'Rozprowadzanie na powierzchni ziemi, w wyniku czego następuje poprawa stanu ekologicznego');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (11, 'R11', 'Wykorzystywanie odpadów uzyskanych w wyniku któregokolwiek z procesów wymienionych w pozycji R1-R10');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (12, 'R12', 'Wymiana odpadów w celu poddania ich któremukolwiek z procesów wymienionych w pozycji R1-R11');
INSERT INTO PROCESY_ODZYSKU (ID, KOD, OPIS) VALUES (13, 'R13', 'Magazynowanie odpadów poprzedzające którykolwiek z procesów wymienionych w pozycji R1-R12 (z wyjątkiem wstępnego magazynowania u wytwórcy odpadów)');

-- Disposal processes (annex 2 to the waste act).
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (1, 'D1', 'Składowanie w gruncie lub na powierzchni ziemi (np. składowiska itp.)');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (2, 'D2', 'Przetwarzanie w glebie i ziemi (np. biodegradacja odpadów płynnych lub szlamów w glebie i ziemi itd.)');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (3, 'D3', 'Głębokie zatłaczanie (np. zatłaczanie odpadów w postaci umożliwiającej pompowanie do odwiertów, wysadów solnych lub naturalnie powstających komór itd.)');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (4, 'D4', 'Retencja powierzchniowa (np. umieszczanie odpadów ciekłych i szlamów w dołach, poletkach osadowych lub lagunach itd.)');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (5, 'D5', 'Składowanie na składowiskach w sposób celowo zaprojektowany (np. umieszczanie w uszczelnionych oddzielnych komorach, przykrytych i izolowanych od siebie wzajemnie i od środowiska itd.)');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (6, 'D6', 'Odprowadzanie do wód z wyjątkiem mórz i oceanów');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (7, 'D7', 'Odprowadzanie do mórz i oceanów, w tym lokowanie na dnie mórz');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (8, 'D8', 'Obróbka biologiczna, niewymieniona w innej pozycji niniejszego załącznika, w wyniku której powstają ostateczne związki lub mieszaniny, które są unieszkodliwiane za pomocą któregokolwiek spośród procesów wymienionych w pozycjach D1-D12');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (9, 'D9', 'Obróbka fizyczno-chemiczna, niewymieniona w innej pozycji niniejszego załącznika, w wyniku której powstają ostateczne związki lub mieszaniny, które są unieszkodliwiane za pomocą któregokolwiek spośród procesów wymienionych w pozycjach D1-D12 (np. odparowanie, suszenie, kalcynacja itp.)');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (10, 'D10', 'Termiczne przekształcanie odpadów na lądzie');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (11, 'D11', 'Termiczne przekształcanie odpadów na morzu');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (12, 'D12', 'Trwałe składowanie (np. umieszczanie pojemników w kopalniach itd.)');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (13, 'D13', 'Sporządzanie mieszanki lub mieszanie przed poddaniem odpadów któremukolwiek z procesów wymienionych w pozycjach D1-D12');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (14, 'D14', 'Przepakowywanie przed poddaniem odpadów któremukolwiek z procesów wymienionych w pozycjach D1-D13');
INSERT INTO PROCESY_UNIESZKODLIWIANIA (ID, KOD, OPIS) VALUES (15, 'D15', 'Magazynowanie poprzedzające którykolwiek z procesów wymienionych w pozycjach D1-D14 (z wyjątkiem tymczasowego magazynowania, poprzedzającego zbieranie, w miejscu wytwarzania odpadów)');

-- Kinds of further transfer. Kind 1, the transfer on a waste transfer card, is fixed.
INSERT INTO PRZEKAZANIE_ODPADU (ID, KOD, OPIS) VALUES (1, 'Z', 'Przekazanie na podstawie karty przekazania odpadów');
INSERT INTO PRZEKAZANIE_ODPADU (ID, KOD, OPIS) VALUES (2, 'WYW', 'Wywóz odpadów poza terytorium kraju');
INSERT INTO PRZEKAZANIE_ODPADU (ID, KOD, OPIS) VALUES (3, 'OF', 'Przekazanie osobom fizycznym lub jednostkom organizacyjnym niebędącym przedsiębiorcami');
SET GENERATOR GEN_PRZEKAZANIE_ODPADU_ID TO 3;

-- The twenty groups of the catalogue (annex to the waste catalogue act); subgroups and
-- codes follow in their own files below the group they belong to.
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (1, 0, '01', 'Odpady powstające przy poszukiwaniu, wydobywaniu, fizycznej i chemicznej przeróbce rud oraz innych kopalin', 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (2, 0, '02', 'Odpady z rolnictwa, sadownictwa, upraw hydroponicznych, rybołówstwa, leśnictwa, łowiectwa oraz przetwórstwa żywności', 2);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (3, 0, '03', 'Odpady z przetwórstwa drewna oraz z produkcji płyt i mebli, masy celulozowej, papieru i tektury', 3);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (4, 0, '04', 'Odpady z przemysłu skórzanego, futrzarskiego i tekstylnego', 4);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (5, 0, '05', 'Odpady z przeróbki ropy naftowej, oczyszczania gazu ziemnego oraz pirolitycznej przeróbki węgla', 5);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (6, 0, '06', 'Odpady z produkcji, przygotowania, obrotu i stosowania produktów przemysłu chemii nieorganicznej', 6);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (7, 0, '07', 'Odpady z produkcji, przygotowania, obrotu i stosowania produktów przemysłu chemii organicznej', 7);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (8, 0, '08', 'Odpady z produkcji, przygotowania, obrotu i stosowania powłok ochronnych (farb, lakierów, emalii ceramicznych), kitu, klejów, szczeliw i farb drukarskich', 8);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (9, 0, '09', 'Odpady z przemysłu fotograficznego', 9);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (10, 0, '10', 'Odpady z procesów termicznych', 10);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (11, 0, '11', 'Odpady z chemicznej obróbki i powlekania powierzchni metali oraz innych materiałów i z procesów hydrometalurgii metali nieżelaznych', 11);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (12, 0, '12', 'Odpady z kształtowania oraz fizycznej i mechanicznej obróbki powierzchni metali i tworzyw sztucznych', 12);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (13, 0, '13', 'Oleje odpadowe i odpady ciekłych paliw (z wyłączeniem olejów jadalnych oraz grup 05, 12 i 19)', 13);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (14, 0, '14', 'Odpady z rozpuszczalników organicznych, chłodziw i propelentów (z wyłączeniem grup 07 i 08)', 14);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (15, 0, '15', 'Odpady opakowaniowe; sorbenty, tkaniny do wycierania, materiały filtracyjne i ubrania ochronne nieujęte w innych grupach', 15);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (16, 0, '16', 'Odpady nieujęte w innych grupach', 16);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (17, 0, '17', 'Odpady z budowy, remontów i demontażu obiektów budowlanych oraz infrastruktury drogowej (włączając glebę i ziemię z terenów zanieczyszczonych)', 17);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (18, 0, '18', 'Odpady medyczne i weterynaryjne', 18);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (19, 0, '19', 'Odpady z instalacji i urządzeń służących zagospodarowaniu odpadów, z oczyszczalni ścieków oraz z uzdatniania wody pitnej i wody do celów przemysłowych', 19);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (20, 0, '20', 'Odpady komunalne łącznie z frakcjami gromadzonymi selektywnie', 20);

-- Group 15 01, the packaging waste (collected separately, municipal packaging waste included).
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (21, 15, '15 01', 'Odpady opakowaniowe (włącznie z selektywnie gromadzonymi komunalnymi odpadami opakowaniowymi)', 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (22, 21, '15 01 01', 'Opakowania z papieru i tektury', 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (23, 21, '15 01 02', 'Opakowania z tworzyw sztucznych', 2);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (24, 21, '15 01 03', 'Opakowania z drewna', 3);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (25, 21, '15 01 04', 'Opakowania z metali', 4);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (26, 21, '15 01 05', 'Opakowania wielomateriałowe', 5);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (27, 21, '15 01 06', 'Zmieszane odpady opakowaniowe', 6);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (28, 21, '15 01 07', 'Opakowania ze szkła', 7);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC) VALUES (29, 21, '15 01 09', 'Opakowania z tekstyliów', 8);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, NIEBEZPIECZNY, KOLEJNOSC) VALUES (30, 21, '15 01 10', 'Opakowania zawierające pozostałości substancji niebezpiecznych lub nimi zanieczyszczone (np. środkami ochrony roślin I i II klasy toksyczności - bardzo toksyczne i toksyczne)', 1, 9);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, NIEBEZPIECZNY, KOLEJNOSC) VALUES (31, 21, '15 01 11', 'Opakowania z metali zawierające niebezpieczne porowate elementy wzmocnienia konstrukcyjnego (np. azbest), włącznie z pustymi pojemnikami ciśnieniowymi', 1, 10);
SET GENERATOR GEN_ODPADY_ID TO 1000;
