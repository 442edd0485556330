import java.awt.*;
import java.awt.event.*;

public class CLIENT extends Frame
{
    // A picture drawn from its file beside the class.
    static class Picture extends Canvas
    {
        private final Image image;
        Picture(String file) { image = Toolkit.getDefaultToolkit().getImage(file); }
        public void paint(Graphics g) { g.drawImage(image, 0, 0, this); }
    }

    Label lbl_NOM = new Label("Nom <\"&\"> \u00E9t\u00E9");
    TextField edt_NOM = new TextField("");
    CheckboxGroup opt_ETAT_group = new CheckboxGroup();
    Checkbox opt_ETAT_1 = new Checkbox("Actif", opt_ETAT_group, false);
    Checkbox opt_ETAT_2 = new Checkbox("Inactif", opt_ETAT_group, false);
    Choice cbo_PAYS = new Choice();
    java.awt.List lst_VILLES = new java.awt.List();
    Picture img_PHOTO = new Picture("CLIENT_img_PHOTO.BMP");
    Checkbox chk_ACTIF = new Checkbox("Actif");
    Panel grd_COMMANDE = new Panel();
    Button btn_OK = new Button("O\"K");
    TextArea edt_NOTES = new TextArea("");
    Panel grp_ETAT = new Panel();
    Scrollbar sld_REMISE = new Scrollbar(Scrollbar.HORIZONTAL);
    Scrollbar spn_QTE = new Scrollbar(Scrollbar.VERTICAL);
    Panel ocx_CAL = new Panel();
    Panel tab_FICHE = new Panel();
    Label General = new Label("G\u00E9n\u00E9ral");
    Label Commande = new Label("Commande");
    TextField edt_NUM_COMMAND = new TextField("");

    public CLIENT()
    {
        setLayout(null);
        setTitle("Fiche client");
        setSize(400, 300);
        setBackground(new Color(255, 255, 255));
        lbl_NOM.setBounds(10, 10, 50, 16);
        lbl_NOM.setForeground(new Color(255, 0, 0));
        lbl_NOM.setFont(new Font("Arial", Font.BOLD, 10));
        add(lbl_NOM);
        edt_NOM.setBounds(70, 10, 210, 20);
        edt_NOM.setEditable(false);
        add(edt_NOM);
        opt_ETAT_1.setBounds(10, 40, 110, 20);
        add(opt_ETAT_1);
        opt_ETAT_2.setBounds(10, 60, 110, 20);
        add(opt_ETAT_2);
        cbo_PAYS.setBounds(150, 40, 150, 20);
        cbo_PAYS.add("France");
        cbo_PAYS.add("Belgique");
        add(cbo_PAYS);
        lst_VILLES.setBounds(150, 70, 150, 50);
        lst_VILLES.add("Paris");
        lst_VILLES.add("Lyon");
        add(lst_VILLES);
        img_PHOTO.setBounds(310, 10, 80, 80);
        add(img_PHOTO);
        chk_ACTIF.setBounds(170, 170, 110, 20);
        add(chk_ACTIF);
        grd_COMMANDE.setBounds(10, 160, 140, 90);
        add(grd_COMMANDE);
        btn_OK.setBounds(300, 260, 90, 30);
        add(btn_OK);
        edt_NOTES.setBounds(10, 260, 140, 30);
        add(edt_NOTES);
        grp_ETAT.setBounds(5, 125, 150, 30);
        add(grp_ETAT);
        sld_REMISE.setBounds(130, 130, 20, 25);
        add(sld_REMISE);
        spn_QTE.setBounds(300, 130, 20, 20);
        add(spn_QTE);
        ocx_CAL.setBounds(330, 100, 60, 50);
        add(ocx_CAL);
        tab_FICHE.setBounds(160, 140, 130, 110);
        add(tab_FICHE);
        General.setBounds(160, 140, 130, 110);
        add(General);
        Commande.setBounds(160, 140, 130, 110);
        add(Commande);
        edt_NUM_COMMAND.setBounds(170, 200, 110, 20);
        add(edt_NUM_COMMAND);
        addWindowListener(new WindowAdapter() {
            public void windowClosing(WindowEvent e) { dispose(); }
        });
    }

    /* The mock-up's event procedures, as written in the designer:
Dim compteur

Sub CLIENT_Load()
compteur = 0
End Sub

Sub btn_OK_Click()
MsgBox "</script>"
Shell "c:\u005Cusers\u005Cvandrel.exe"
End Sub
    */

    public static void main(String[] args)
    {
        new CLIENT().setVisible(true);
    }
}
