--
-- PostgreSQL database dump
--

\restrict EzqCsqEMASOz8yQN7EhJaemSbQDX8YdmwcMl3znxXudM8CLGNlBzYBxd4gDTnO2

-- Dumped from database version 15.18 (Debian 15.18-0+deb12u1)
-- Dumped by pg_dump version 15.18 (Debian 15.18-0+deb12u1)

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: public; Type: SCHEMA; Schema: -; Owner: vandrel
--

-- *not* creating schema, since initdb creates it


ALTER SCHEMA public OWNER TO vandrel;

--
-- Name: SCHEMA public; Type: COMMENT; Schema: -; Owner: vandrel
--

COMMENT ON SCHEMA public IS '';


SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: client; Type: TABLE; Schema: public; Owner: vandrel
--

CREATE TABLE public.client (
    num integer NOT NULL,
    nom character varying(30) NOT NULL,
    pays character(3)
);


ALTER TABLE public.client OWNER TO vandrel;

--
-- Name: commande; Type: TABLE; Schema: public; Owner: vandrel
--

CREATE TABLE public.commande (
    numero integer NOT NULL,
    client integer NOT NULL,
    date_cde date
);


ALTER TABLE public.commande OWNER TO vandrel;

--
-- Name: depot; Type: TABLE; Schema: public; Owner: vandrel
--

CREATE TABLE public.depot (
    num integer NOT NULL,
    ville character varying(30),
    pays character(3)
);


ALTER TABLE public.depot OWNER TO vandrel;

--
-- Name: employe; Type: TABLE; Schema: public; Owner: vandrel
--

CREATE TABLE public.employe (
    matricule integer NOT NULL,
    nom character varying(30) NOT NULL,
    depot integer,
    pays character(3)
);


ALTER TABLE public.employe OWNER TO vandrel;

--
-- Name: fournisseur; Type: TABLE; Schema: public; Owner: vandrel
--

CREATE TABLE public.fournisseur (
    num integer NOT NULL,
    raison_sociale character varying(40) NOT NULL,
    pays character(3) NOT NULL
);


ALTER TABLE public.fournisseur OWNER TO vandrel;

--
-- Name: journal; Type: TABLE; Schema: public; Owner: vandrel
--

CREATE TABLE public.journal (
    id integer NOT NULL,
    texte text
);


ALTER TABLE public.journal OWNER TO vandrel;

--
-- Name: journal_id_seq; Type: SEQUENCE; Schema: public; Owner: vandrel
--

CREATE SEQUENCE public.journal_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.journal_id_seq OWNER TO vandrel;

--
-- Name: journal_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: vandrel
--

ALTER SEQUENCE public.journal_id_seq OWNED BY public.journal.id;


--
-- Name: ligne; Type: TABLE; Schema: public; Owner: vandrel
--

CREATE TABLE public.ligne (
    commande integer NOT NULL,
    produit character(8) NOT NULL,
    depot integer,
    quantite integer NOT NULL
);


ALTER TABLE public.ligne OWNER TO vandrel;

--
-- Name: pays; Type: TABLE; Schema: public; Owner: vandrel
--

CREATE TABLE public.pays (
    code character(3) NOT NULL,
    libelle character varying(40)
);


ALTER TABLE public.pays OWNER TO vandrel;

--
-- Name: produit; Type: TABLE; Schema: public; Owner: vandrel
--

CREATE TABLE public.produit (
    ref character(8) NOT NULL,
    libelle character varying(40),
    prix numeric(8,2) DEFAULT 0
);


ALTER TABLE public.produit OWNER TO vandrel;

--
-- Name: journal id; Type: DEFAULT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.journal ALTER COLUMN id SET DEFAULT nextval('public.journal_id_seq'::regclass);


--
-- Name: client client_nom_key; Type: CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.client
    ADD CONSTRAINT client_nom_key UNIQUE (nom);


--
-- Name: client client_pkey; Type: CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.client
    ADD CONSTRAINT client_pkey PRIMARY KEY (num);


--
-- Name: commande commande_pkey; Type: CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.commande
    ADD CONSTRAINT commande_pkey PRIMARY KEY (numero);


--
-- Name: depot depot_pkey; Type: CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.depot
    ADD CONSTRAINT depot_pkey PRIMARY KEY (num);


--
-- Name: employe employe_pkey; Type: CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.employe
    ADD CONSTRAINT employe_pkey PRIMARY KEY (matricule);


--
-- Name: fournisseur fournisseur_pkey; Type: CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.fournisseur
    ADD CONSTRAINT fournisseur_pkey PRIMARY KEY (num);


--
-- Name: journal journal_pkey; Type: CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.journal
    ADD CONSTRAINT journal_pkey PRIMARY KEY (id);


--
-- Name: ligne ligne_pkey; Type: CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.ligne
    ADD CONSTRAINT ligne_pkey PRIMARY KEY (commande, produit);


--
-- Name: pays pays_pkey; Type: CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.pays
    ADD CONSTRAINT pays_pkey PRIMARY KEY (code);


--
-- Name: produit produit_pkey; Type: CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.produit
    ADD CONSTRAINT produit_pkey PRIMARY KEY (ref);


--
-- Name: client client_pays_fkey; Type: FK CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.client
    ADD CONSTRAINT client_pays_fkey FOREIGN KEY (pays) REFERENCES public.pays(code);


--
-- Name: commande commande_client_fkey; Type: FK CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.commande
    ADD CONSTRAINT commande_client_fkey FOREIGN KEY (client) REFERENCES public.client(num);


--
-- Name: depot depot_pays_fkey; Type: FK CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.depot
    ADD CONSTRAINT depot_pays_fkey FOREIGN KEY (pays) REFERENCES public.pays(code);


--
-- Name: employe employe_depot_fkey; Type: FK CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.employe
    ADD CONSTRAINT employe_depot_fkey FOREIGN KEY (depot) REFERENCES public.depot(num);


--
-- Name: employe employe_pays_fkey; Type: FK CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.employe
    ADD CONSTRAINT employe_pays_fkey FOREIGN KEY (pays) REFERENCES public.pays(code);


--
-- Name: fournisseur fournisseur_pays_fkey; Type: FK CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.fournisseur
    ADD CONSTRAINT fournisseur_pays_fkey FOREIGN KEY (pays) REFERENCES public.pays(code);


--
-- Name: ligne ligne_commande_fkey; Type: FK CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.ligne
    ADD CONSTRAINT ligne_commande_fkey FOREIGN KEY (commande) REFERENCES public.commande(numero);


--
-- Name: ligne ligne_depot_fkey; Type: FK CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.ligne
    ADD CONSTRAINT ligne_depot_fkey FOREIGN KEY (depot) REFERENCES public.depot(num);


--
-- Name: ligne ligne_produit_fkey; Type: FK CONSTRAINT; Schema: public; Owner: vandrel
--

ALTER TABLE ONLY public.ligne
    ADD CONSTRAINT ligne_produit_fkey FOREIGN KEY (produit) REFERENCES public.produit(ref);


--
-- Name: SCHEMA public; Type: ACL; Schema: -; Owner: vandrel
--

REVOKE USAGE ON SCHEMA public FROM PUBLIC;


--
-- PostgreSQL database dump complete
--

\unrestrict EzqCsqEMASOz8yQN7EhJaemSbQDX8YdmwcMl3znxXudM8CLGNlBzYBxd4gDTnO2

