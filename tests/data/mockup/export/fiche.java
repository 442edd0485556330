import java.awt.*;
import java.awt.event.*;

public class FICHE extends Frame
{
    Label lbl_NOM = new Label("Nom");
    TextField edt_NOM = new TextField("");
    Checkbox chk_ACTIF = new Checkbox("Actif");

    public FICHE()
    {
        setLayout(null);
        setTitle("");
        setSize(800, 600);
        lbl_NOM.setBounds(10, 10, 50, 20);
        lbl_NOM.setBackground(new Color(192, 192, 192));
        lbl_NOM.setForeground(new Color(0, 0, 0));
        add(lbl_NOM);
        edt_NOM.setBounds(70, 10, 210, 20);
        edt_NOM.setBackground(new Color(255, 255, 255));
        edt_NOM.setForeground(new Color(0, 0, 0));
        add(edt_NOM);
        chk_ACTIF.setBounds(10, 40, 110, 20);
        chk_ACTIF.setBackground(new Color(192, 192, 192));
        chk_ACTIF.setForeground(new Color(0, 0, 0));
        add(chk_ACTIF);
        addWindowListener(new WindowAdapter() {
            public void windowClosing(WindowEvent e) { dispose(); }
        });
    }

    public static void main(String[] args)
    {
        new FICHE().setVisible(true);
    }
}
