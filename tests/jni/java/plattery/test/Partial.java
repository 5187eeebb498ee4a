package plattery.test;

// Objects that offer the bridge's methods only up to a point: UptoN has the
// first N of them in the order the native side looks them up ("rating" is
// looked up twice and counted once), so UptoN lacks the (N+1)th.
final class Partial {
    private Partial() {}
}

class Upto0 {}
class Upto1 extends Upto0 { public void sendMailByIntent(String s, String b) {} }
class Upto2 extends Upto1 { public void popAlertDialog(String t) {} }
class Upto3 extends Upto2 { public void makeToast(String t) {} }
class Upto4 extends Upto3 { public void showMoreGame() {} }
class Upto5 extends Upto4 { public void go2MarketDetail(String p) {} }
class Upto6 extends Upto5 { public void rating() {} }
class Upto7 extends Upto6 { public void contactUs() {} }
class Upto8 extends Upto7 { public void sendEmailAndAssetPic(String s, String b, String p) {} }
class Upto9 extends Upto8 { public void sendEmailAndFilePic(String s, String b, String p) {} }
class Upto10 extends Upto9 { public String getSdCardPath() { return ""; } }
class Upto11 extends Upto10 { public boolean checkNetworkAvailable() { return true; } }
class Upto12 extends Upto11 { public boolean isTabletAvailable() { return true; } }
class Upto13 extends Upto12 { public float densityScale() { return 1.0f; } }
class Upto14 extends Upto13 { public void newsBlast() {} }
class Upto15 extends Upto14 { public void endSession() {} }
// Has them all, but densityScale answers in the wrong type.
class WrongDensity extends Upto12 {
    public double densityScale() { return 1.0; }
    public void newsBlast() {}
    public void endSession() {}
    public void refreshDCIM(String p) {}
}
