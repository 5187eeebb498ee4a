package com.common.android.jni;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the app's system-function object in the bridge test: it has
 * the methods the native side looks up, records every call with its
 * arguments and answers the queries with values the test chooses.
 */
public class STSystemFunction {
    private static final List<String> calls = new ArrayList<>();
    private static String sdCardPath = "";
    private static boolean networkAvailable = false;
    private static boolean tablet = false;
    private static float density = 1.0f;
    private static String failingMethod = "";
    private static String lastThreadName = "";

    public native void nativeInit();
    public native void nativeDestroy();

    public static void load(String library) {
        System.load(library);
    }

    /** The path comes as UTF-8 bytes so that no JNI string conversion stands between. */
    public static synchronized void answer(byte[] path, boolean network, boolean isTablet, float scale) {
        sdCardPath = new String(path, StandardCharsets.UTF_8);
        networkAvailable = network;
        tablet = isTablet;
        density = scale;
    }

    /** The named method throws after recording its call ("" for none). */
    public static synchronized void failIn(String method) {
        failingMethod = method;
    }

    /** The calls since the last take ("name|arg|arg"), separated by U+001E, as UTF-8. */
    public static synchronized byte[] takeCalls() {
        String all = String.join("\u001e", calls);
        calls.clear();
        return all.getBytes(StandardCharsets.UTF_8);
    }

    public static synchronized String lastThreadName() {
        return lastThreadName;
    }

    private static synchronized void record(String name, String... args) {
        lastThreadName = Thread.currentThread().getName();
        StringBuilder line = new StringBuilder(name);
        for (String arg : args) {
            line.append('|').append(arg);
        }
        calls.add(line.toString());
        if (name.equals(failingMethod)) {
            throw new IllegalStateException("asked to fail in " + name);
        }
    }

    public void sendMailByIntent(String subject, String body) { record("sendMailByIntent", subject, body); }
    public void popAlertDialog(String text) { record("popAlertDialog", text); }
    public void makeToast(String text) { record("makeToast", text); }
    public void showMoreGame() { record("showMoreGame"); }
    public void go2MarketDetail(String packageName) { record("go2MarketDetail", packageName); }
    public void rating() { record("rating"); }
    public void contactUs() { record("contactUs"); }

    public void sendEmailAndAssetPic(String subject, String body, String picture) {
        record("sendEmailAndAssetPic", subject, body, picture);
    }

    public void sendEmailAndFilePic(String subject, String body, String path) {
        record("sendEmailAndFilePic", subject, body, path);
    }

    public String getSdCardPath() {
        record("getSdCardPath");
        synchronized (STSystemFunction.class) {
            return sdCardPath;
        }
    }

    public boolean checkNetworkAvailable() {
        record("checkNetworkAvailable");
        synchronized (STSystemFunction.class) {
            return networkAvailable;
        }
    }

    public boolean isTabletAvailable() {
        record("isTabletAvailable");
        synchronized (STSystemFunction.class) {
            return tablet;
        }
    }

    public float densityScale() {
        record("densityScale");
        synchronized (STSystemFunction.class) {
            return density;
        }
    }

    public void newsBlast() { record("newsBlast"); }
    public void endSession() { record("endSession"); }
    public void refreshDCIM(String path) { record("refreshDCIM", path); }
}
